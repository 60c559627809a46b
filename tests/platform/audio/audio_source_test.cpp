/*
 * Checks how an AudioSource starts, stops, loops, mutes and traces its sound, with the same
 * expectations whether or not a mixer runs. The fixture hides the difference in clocks: now()
 * reads the one the sound follows, while advance() and untilStopped() run engine frames until
 * enough of it has passed. A test usually writes a short tone, loads it through clip(), attaches
 * it through source() and then calls play() itself. The trace tests close the trace before they
 * read its file back. The last test plays with no audio system initialised.
 */
#include "audio_test_support.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>
#include <thread>

using namespace platform;

namespace {

const char* modeName(AudioMode mode) {
    return mode == AudioMode::Dummy ? "DummyDriver" : "NoMixer";
}

/// Runs on SDL's dummy driver (sound state follows the mixer, in real time) and with no
/// mixer at all (sound state follows the game clock): sources must behave the same.
struct Sources : ::testing::TestWithParam<AudioMode> {
    void SetUp() override {
        const bool mixing = AudioSystem::init(GetParam());
        // A fatal failure here keeps the test body from running, so a mode that did not come up as
        // asked is not tested under the wrong name.
        ASSERT_EQ(mixing, GetParam() == AudioMode::Dummy) << AudioSystem::description();
        dir = audiotest::freshDir();
    }
    void TearDown() override { AudioSystem::shutdown(); }

    std::shared_ptr<AudioClip> clip(double seconds) {
        // The counter gives each clip of a test its own file, while the resource path stays
        // "Sounds/tone", which the trace test expects.
        const auto file = dir / ("tone" + std::to_string(++clips) + ".wav");
        audiotest::writeWav(file, seconds);
        auto loaded = AudioClip::loadFile(file, "Sounds/tone");
        EXPECT_TRUE(loaded);
        return loaded;
    }
    // The component belongs to the new object in the scene; the caller gets a reference and has to
    // start the sound itself.
    AudioSource& source(const std::shared_ptr<AudioClip>& c, bool loop = false) {
        auto& s = GameObject::create("Sounds/tone").addComponent<AudioSource>();
        s.setClip(c);
        s.setLoop(loop);
        return s;
    }
    /// Seconds on the clock the sound follows: real time for the mixer, game time without.
    [[nodiscard]] double now() const {
        if (GetParam() == AudioMode::Dummy) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start)
                .count();
        }
        return Time::time();
    }
    /// Lets at least `seconds` pass on that clock, running frames meanwhile.
    void advance(double seconds) {
        const double until = now() + seconds;
        while (now() < until) {
            if (GetParam() == AudioMode::Dummy) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Needed in both modes: without a mixer these ticks are what moves now(), and the loop
            // would not end without them. The time passed can exceed `seconds`, above all in real
            // time on a busy machine.
            engine.tick(0.01F);
        }
    }
    /// Seconds until the source stopped by itself, or a negative number if it never did.
    double untilStopped(const AudioSource& s, double limit = 5.0) {
        const double start = now();
        // The source is polled about every 0.01 s, so the result can be late by a step or more but
        // is not early. A source still playing at the limit gives -1, which fails the callers'
        // lower bounds.
        while (now() - start < limit) {
            if (!s.isPlaying()) {
                return now() - start;
            }
            advance(0.01);
        }
        return -1.0;
    }

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    // As a fixture member it is built before SetUp and destroyed after TearDown, so sources still
    // exist when the audio system shuts down.
    Engine engine;
    std::filesystem::path dir;
    int clips = 0;
};

} // namespace

TEST_P(Sources, ANonLoopingClipPlaysForItsLengthThenStops) {
    auto& s = source(clip(0.3));
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    const double ran = untilStopped(s);
    EXPECT_GE(ran, 0.25) << "stopped before the clip's end";
    EXPECT_LE(ran, 2.0) << "never stopped, or long after its end";
}

TEST_P(Sources, ALoopPlaysOnWhileMutedUntilStopped) {
    auto& s = source(clip(0.1), true);
    s.play();
    s.setMute(true);
    // More than three passes of the 0.1 s clip, so a source that is still playing must have
    // looped, and muting did not stop it.
    advance(0.35);
    EXPECT_TRUE(s.isPlaying());
    s.setMute(false);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(Sources, PlayingAgainStartsFromTheBeginning) {
    constexpr double kLength = 1.0;
    auto& s = source(clip(kLength));
    const double first = now();
    s.play();
    // The first start would end at 1.0 s. The restart at about 0.6 s moves the end to 1.6 s, and
    // the look at about 1.2 s falls between the two.
    advance(0.6);
    ASSERT_TRUE(s.isPlaying());
    s.play();
    const double again = now();
    advance(0.6);
    // Only a restarted clip is still going past the first start's end.
    ASSERT_GT(now() - first, kLength);
    // If 0.95 s or more have gone by since the restart, the clip may rightly be over, so the
    // result would say nothing about restarting.
    if (now() - again >= kLength - 0.05) {
        GTEST_SKIP() << "the machine was too busy to look within the restarted clip";
    }
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GE(untilStopped(s), 0.0);
}

TEST_P(Sources, DisablingStopsAndEnablingReplaysOnlyWithPlayOnAwake) {
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
        // Looped, so the 0.2 s clip cannot run out and pass for a source that was stopped.
        auto& s = source(clip(0.2), true);
        s.setPlayOnAwake(playOnAwake);
        s.play();
        s.setEnabled(false);
        EXPECT_FALSE(s.isPlaying());
        LogCapture log;
        s.play(); // refused while disabled
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(log.contains("disabled"));
        s.setEnabled(true);
        EXPECT_EQ(s.isPlaying(), playOnAwake);
        // Tells something only in the play-on-awake round, where enabling has started the sound
        // again; in the other round the source is already silent.
        s.gameObject().setActive(false);
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_P(Sources, EverySourceGetsAVoiceOfItsOwn) {
    const auto c = clip(0.2);
    std::vector<AudioSource*> sources;
    // All 40 share one clip and loop, so none ends by itself before the checks. Stopping number 3
    // must then leave its neighbour playing.
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&source(c, true));
        sources.back()->play();
    }
    for (AudioSource* s : sources) {
        EXPECT_TRUE(s->isPlaying());
    }
    sources[3]->stop();
    EXPECT_FALSE(sources[3]->isPlaying());
    EXPECT_TRUE(sources[4]->isPlaying());
}

TEST_P(Sources, AMissingClipPlaysNothingAndReportsNothing) {
    const auto tracePath = dir / "trace.jsonl";
    ASSERT_TRUE(Trace::open(tracePath.string()));
    LogCapture log;
    auto& s = source(nullptr, true);
    s.play();
    s.setMute(true);
    advance(0.04);
    EXPECT_FALSE(s.isPlaying());
    s.stop();
    // Closed before reading, so that the file is complete.
    Trace::close();
    EXPECT_TRUE(log.lines().empty());
    std::ifstream in(tracePath);
    // Other kinds of line may be in the trace; only the quoted word "sound" would show that a
    // source without a clip had reported something.
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("\"sound\""), std::string::npos) << line;
    }
}

TEST_P(Sources, TraceRecordsPlayMuteAndStopWithTheCallersFields) {
    const auto tracePath = dir / "trace.jsonl";
    ASSERT_TRUE(Trace::open(tracePath.string()));
    auto& s = source(clip(0.2), true);
    // Set before play(), since the fields are expected on the play line as well as on the later
    // ones.
    s.setTraceFields({{"table", "effects"}});
    s.play();
    s.setMute(true);
    s.setMute(true); // no change, no line
    s.stop();
    Trace::close();
    std::vector<nlohmann::json> sounds;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line);
        if (json["kind"] == "sound") {
            // Whole objects are compared below, so the two keys that the expected lines do not
            // carry are removed first. The order of keys does not matter to the comparison.
            json.erase("f");
            json.erase("t");
            sounds.push_back(json);
        }
    }
    const std::vector<nlohmann::json> expected = {
        {{"kind", "sound"}, {"op", "play"}, {"path", "Sounds/tone"}, {"table", "effects"}},
        {{"kind", "sound"},
         {"op", "mute"},
         {"path", "Sounds/tone"},
         {"mute", true},
         {"table", "effects"}},
        {{"kind", "sound"}, {"op", "stop"}, {"path", "Sounds/tone"}, {"table", "effects"}},
    };
    // Order and number count too: a line for the repeated setMute(true) would make four and fail.
    EXPECT_EQ(sounds, expected);
}

namespace {
std::string backendName(const ::testing::TestParamInfo<AudioMode>& param) {
    return modeName(param.param);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Sources, ::testing::Values(AudioMode::Dummy, AudioMode::Silent),
                         backendName);

TEST(AudioWithoutInit, SourcesKeepGameTimeSilently) {
    // Puts the audio system in the uninitialised state, whatever ran earlier in the process.
    AudioSystem::shutdown();
    Engine engine;
    const auto dir = audiotest::freshDir();
    audiotest::writeWav(dir / "a.wav", 0.1);
    auto c = AudioClip::loadFile(dir / "a.wav", "Sounds/a");
    ASSERT_TRUE(c);
    auto& s = GameObject::create("a").addComponent<AudioSource>();
    s.setClip(c);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // One frame of 0.2 s passes the end of the 0.1 s clip, with no real time needed.
    engine.tick(0.2F);
    EXPECT_FALSE(s.isPlaying());
}
