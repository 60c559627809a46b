/*
 * Checks how hit effects are chosen, spawned and cleaned up: the tag of what was hit picks a spark
 * or dirt template, a copy is placed under a shared parent object, and it goes away once its
 * particles are done. Tests that expect a copy write small prefab files into a fresh folder, point
 * the resource root there and clear the cache, then build a headless world, the parent and the
 * HitEffects component in that order. Resource root and cache are process-wide, which is why they
 * are set anew rather than assumed.
 */
#include "tools/hit_effects.h"

#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "support/test_files.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using inkpass::HitEffects;
using inkpass::HitType;
using platform::Vector3;

/// An asset root holding the two effect templates.
struct EffectAssets {
    // writeFile does not make folders, so the whole prefab path has to exist before the templates
    // are written.
    EffectAssets() {
        const auto root = testsupport::freshDir("tools", "hit_effects");
        std::filesystem::create_directories(root / "Prefabs/Effects/HitEffects");
        testsupport::writeFile(root / "Prefabs/Effects/HitEffects/Effect_Spark03.prefab.json",
                               R"({"name": "Effect_Spark03"})");
        testsupport::writeFile(root / "Prefabs/Effects/HitEffects/DirtBulletHit.prefab.json",
                               R"({"name": "DirtBulletHit"})");
        platform::Resources::setRoot(root.string());
        platform::Resources::clearCache();
    }
    ~EffectAssets() { platform::Resources::clearCache(); }
};

// Only enemy and player give sparks here; terrain, untagged and empty tags go to dirt. The choice
// is a static call, so no world is needed.
TEST(HitEffects, TheTagPicksTheEffect) {
    const struct {
        const char* tag;
        const char* path;
    } cases[] = {{"enemy", HitEffects::kSparkPath},
                 {"player", HitEffects::kSparkPath},
                 {"terrain", HitEffects::kDirtPath},
                 {"Untagged", HitEffects::kDirtPath},
                 {"", HitEffects::kDirtPath}};
    for (const auto& c : cases) {
        EXPECT_STREQ(HitEffects::effectPathFor(c.tag), c.path) << c.tag;
    }
}

TEST(HitEffects, SpawnsACopyAtThePointFacingTheNormalUnderTheEffectsParent) {
    // Declared before the world, so it is destroyed after it and clears the cache only once the
    // scene is gone.
    EffectAssets assets;
    toolstest::World world;
    platform::GameObject& parent = platform::GameObject::create(HitEffects::kParentName);
    // An offset parent tells world from local placement: a hit point of (3, 4, 5) taken as local
    // would land at (103, 4, 5).
    parent.transform().setPosition({100, 0, 0});
    auto& hits = platform::GameObject::create("Hits").addComponent<HitEffects>();
    EXPECT_EQ(HitEffects::Instance(), &hits);
    // No frame has run since the component was added, so it must find the parent by name while
    // being added; the parent therefore has to exist first.
    EXPECT_EQ(hits.HitEffectsParent.get(), &parent);

    hits.PlayEffect(HitType::Axe, "enemy", {3, 4, 5}, {0, 1, 0});
    hits.PlayEffect(HitType::Bullet, "rock", {0, 0, 0}, {0, 0, -1});
    ASSERT_EQ(parent.transform().childCount(), 2);
    platform::Transform& spark = parent.transform().getChild(0);
    EXPECT_EQ(spark.gameObject().name(), "Effect_Spark03");
    EXPECT_NEAR(Vector3::distance(spark.position(), {3, 4, 5}), 0, 1e-4F);
    EXPECT_NEAR(Vector3::distance(spark.forward(), {0, 1, 0}), 0, 1e-4F);
    EXPECT_EQ(parent.transform().getChild(1).gameObject().name(), "DirtBulletHit");
    EXPECT_NEAR(Vector3::distance(parent.transform().getChild(1).forward(), {0, 0, -1}), 0, 1e-4F);

    platform::destroyImmediate(&hits.gameObject());
    EXPECT_EQ(HitEffects::Instance(), nullptr);
}

TEST(HitEffects, ACopyIsGoneOnceItsParticlesHavePlayedOut) {
    const auto root = testsupport::freshDir("tools", "hit_effects_end");
    std::filesystem::create_directories(root / "Prefabs/Effects/HitEffects");
    // A spark that bursts and fades within half a second; a dirt hit with no particles at all.
    testsupport::writeFile(root / "Prefabs/Effects/HitEffects/Effect_Spark03.prefab.json",
                           R"({"name": "Effect_Spark03", "components": [{"type": "RectTransform"},
                               {"type": "ParticleEffect", "playOnAwake": true, "duration": 0.1,
                                "rate": 0, "burst": 5, "lifetime": [0.2, 0.4]}]})");
    testsupport::writeFile(root / "Prefabs/Effects/HitEffects/DirtBulletHit.prefab.json",
                           R"({"name": "DirtBulletHit"})");
    platform::Resources::setRoot(root.string());
    platform::Resources::clearCache();
    // The spark template names its components by type, and the registry has to know those types
    // before the prefab is loaded.
    platform::registerEngineComponents(platform::Resources::components());
    toolstest::World world;
    platform::GameObject& parent = platform::GameObject::create(HitEffects::kParentName);
    auto& hits = platform::GameObject::create("Hits").addComponent<HitEffects>();
    for (int i = 0; i < 50; ++i) {
        hits.PlayEffect(HitType::Bullet, "enemy", {0, 0, 0}, {0, 0, 1});
    }
    hits.PlayEffect(HitType::Bullet, "rock", {0, 0, 0}, {0, 0, 1});
    // Five frames of 1/60 s are about 0.08 s, less than the shortest particle life of 0.2 s, so
    // all 50 sparks and the dirt hit remain.
    world.tick(5);
    EXPECT_EQ(parent.transform().childCount(), 51) << "still playing";
    world.tick(60); // a second: every spark has faded
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().getChild(0).gameObject().name(), "DirtBulletHit");
    // Frame 155 is about 2.6 s after the hits, past the two seconds that a copy without particles
    // is kept.
    world.tick(90); // nothing to wait for: gone after two seconds
    EXPECT_EQ(parent.transform().childCount(), 0);
    platform::Resources::clearCache();
}

TEST(HitEffects, AMissingTemplateIsReportedAndNothingSpawns) {
    toolstest::World world;
    platform::Resources::setRoot(testsupport::freshDir("tools", "no_effects").string());
    platform::Resources::clearCache();
    platform::LogCapture log;
    auto& hits = platform::GameObject::create("Hits").addComponent<HitEffects>();
    // Counted after Hits exists, so a difference would point to a spawned copy.
    const int roots = world.engine.scene().rootCount();
    hits.PlayEffect(HitType::Bullet, "enemy", {0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(log.contains("打击效果未创建成功"));
    EXPECT_EQ(world.engine.scene().rootCount(), roots);
}

TEST(HitEffects, ALaterInstanceTakesOverAndOutlivesTheFirst) {
    toolstest::World world;
    auto& first = platform::GameObject::create("A").addComponent<HitEffects>();
    auto& second = platform::GameObject::create("B").addComponent<HitEffects>();
    EXPECT_EQ(HitEffects::Instance(), &second);
    // The first one's teardown must leave the shared pointer alone, since it already refers to the
    // second.
    platform::destroyImmediate(&first.gameObject());
    EXPECT_EQ(HitEffects::Instance(), &second);
}

} // namespace
