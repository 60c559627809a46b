/*
 * Steps a particle effect through time and checks how many particles live, when emission ends and
 * where they are drawn. The fixture seeds the random generator and gives lifetime and speed two
 * equal values, so counts can be worked out by hand; tests override settings before play().
 */
#include "test_frame.h"

#include "platform/ui/particle_effect.h"

using namespace platform;
using uitest::Frame;

namespace {

struct Particles : ::testing::Test {
    Engine engine;
    Frame frame;
    GameObject& host = frame.add("effect");
    ParticleEffect& effect = host.addComponent<ParticleEffect>();

    void SetUp() override {
        Random::seed(7);
        effect.setDuration(1.0F);
        effect.setRate(10);
        effect.setBurst(5);
        effect.setLifetime({0.5F, 0.5F});
        effect.setSpeed({100, 100});
        effect.setGravity(0);
    }
    void run(float seconds) {
        // The small margin keeps rounding in t from adding a tick: run(1.0F) makes 50.
        for (float t = 0; t < seconds - 1e-4F; t += 0.02F) {
            engine.tick(0.02F);
        }
    }
};

} // namespace

TEST_F(Particles, PlaysForItsDurationThenUntilTheLastParticleIsGone) {
    EXPECT_FALSE(effect.isPlaying());
    effect.play();
    EXPECT_TRUE(effect.isPlaying());
    // The burst is there at once, before any tick.
    EXPECT_EQ(effect.particleCount(), 5);
    run(0.98F);
    EXPECT_TRUE(effect.isEmitting());
    run(0.04F);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying()); // the last ones still fly
    EXPECT_GT(effect.particleCount(), 0);
    // This reaches 1.54 seconds: particles emitted just before 1.0 live 0.5 more and are gone.
    run(0.52F);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(Particles, EmitsAtItsRateAndLoopsWhenAsked) {
    effect.setLifetime({5, 5});
    effect.play();
    run(1.0F);
    EXPECT_NEAR(effect.particleCount(), 5 + 10, 1);
    effect.setLoop(true);
    effect.play();
    run(2.5F);
    EXPECT_TRUE(effect.isEmitting());
    // The 15 particles of the first run are not in this sum, so play() starts afresh.
    EXPECT_NEAR(effect.particleCount(), 3 * 5 + 25, 2); // a burst at each loop start
}

TEST_F(Particles, StopClearsAndDeactivationStops) {
    effect.play();
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0);
    effect.play();
    host.setActive(false);
    EXPECT_FALSE(effect.isPlaying());
    // Set long after creation, it still works at the next activation.
    effect.setPlayOnAwake(true);
    host.setActive(true);
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(Particles, ParticlesFlyFallAndDrawAsSmallImages) {
    effect.setBurst(40);
    effect.setRate(0);
    effect.setLifetime({2, 2});
    effect.setSpeed({0, 0});
    effect.setGravity(-400);
    effect.setSize({20, 20});
    effect.setColors({Color::red()});
    effect.play();
    run(0.5F); // fallen 0.5 * 400 * 0.25 = 50 units = 25 pixels below the centre
    frame.draw();
    const Color32 below = frame.at(270, 480 - 25);
    EXPECT_GT(below.r, 100);
    EXPECT_EQ(below.g, 0);
    // A 20-unit particle is 10 pixels high, so those centred at 455 reach only to 460.
    EXPECT_EQ(frame.at(270, 480).r, 0);
}
