#pragma once

// Runs the real game scene headless: the engine services (a platform::Runtime), the game's
// components, the build's assets, a fixed frame time, scripted touches and the local ad network
// on the game's clock.

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "game_components.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_scene_img.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/handheld.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/components.h"
#include "support/game_ads.h"
#include "support/scene_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gametest {

constexpr float kFrame = 1.0F / 60.0F;

/// How a Game starts: screen size, what the store holds, the asset root and the scene.
struct GameSetup {
    int width = 1080;
    int height = 1920;
    std::vector<std::pair<std::string, int>> savedInts;
    std::string assets = INKPASS_TEST_ASSETS;
    std::string scene = "Scenes/Game";
    /// The local ad network the game's ADManager talks to (on the game's clock).
    platform::LocalAdNetworkSettings adNetwork;

    /// The defaults with another asset root.
    static GameSetup withAssets(std::string root) {
        GameSetup setup;
        setup.assets = std::move(root);
        return setup;
    }
};

/// An asset root of its own (INKPASS_TEST_TMP/scene_copies/name): the build's assets with an
/// edited copy of the game scene.
inline std::string sceneCopy(const std::string& name,
                             const std::function<void(nlohmann::ordered_json&)>& edit) {
    return testsupport::sceneCopy(std::filesystem::path(INKPASS_TEST_TMP) / "scene_copies" / name,
                                  edit);
}

/// The engine services as a game test runs them: headless and quiet (INKPASS_TEST_VERBOSE=1
/// shows the log), sound on the game clock, a memory-only store, a fixed time of day.
inline platform::RuntimeOptions runtimeOptions(const GameSetup& setup) {
    platform::RuntimeOptions options;
    options.assets = setup.assets;
    options.width = setup.width;
    options.height = setup.height;
    options.audio = platform::AudioMode::Silent;
    options.quiet = std::getenv("INKPASS_TEST_VERBOSE") == nullptr;
    options.fixedClock = 1798034709000LL;
    return options;
}

/// What the game's parts need before the scene loads: their component types, the saved
/// values, the sound switches.
struct World {
    explicit World(const GameSetup& setup) {
        inkpass::registerGameComponents(platform::Resources::components());
        for (const auto& [key, value] : setup.savedInts) {
            platform::PlayerPrefs::setInt(key, value);
        }
        // The switches outlive a game; a store without them must start with all on.
        inkpass::SoundManager::is_music_mute = false;
        inkpass::SoundManager::is_effect_mute = false;
        inkpass::SoundManager::is_shake_mute = false;
    }
    ~World() {
        inkpass::Log::IsEnableLogOut(true); // the tuning component of a scene may switch it
    }
};

class Game {
public:
    explicit Game(int width = 1080, int height = 1920,
                  std::vector<std::pair<std::string, int>> savedInts = {})
        : Game(GameSetup{
              width, height, std::move(savedInts), INKPASS_TEST_ASSETS, "Scenes/Game", {}}) {}
    explicit Game(const GameSetup& setup)
        : m_runtime(runtimeOptions(setup)), m_world(setup),
          ads(m_runtime.engine(), setup.adNetwork) {
        m_vibration = platform::Handheld::setVibrationHandler([this] { ++vibrations; });
        m_observer = platform::Trace::addObserver([this](const platform::Trace::Fields& line) {
            const std::string kind = line.value("kind", "");
            if (kind == "msg") {
                messages.push_back(line.value("name", ""));
                messageTimes.push_back(line.value("t", 0.0));
                if (line.contains("args") && !line["args"].empty()) {
                    messageArgs.push_back(line["args"].dump());
                } else {
                    messageArgs.emplace_back();
                }
            } else if (kind == "level") {
                levelSets.push_back(line.value("set", 0));
            } else if (kind == "sound" && line.value("op", "") == "play") {
                sounds.push_back(line.value("path", ""));
            }
        });
        loaded = platform::SceneLoader().load(setup.scene);
        tick(2);
    }
    ~Game() {
        m_observer.disconnect();
        m_runtime.quit();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Frames of game time; the ad network's clock keeps pace.
    void tick(int frames = 1, float frame = kFrame) {
        for (int i = 0; i < frames; ++i) {
            ads.advance(frame);
            m_runtime.engine().tick(frame);
        }
    }
    void wait(float seconds) { tick(static_cast<int>(seconds / kFrame + 0.5F)); }
    /// Quits the game now (onApplicationQuit, then every object is torn down).
    void quit() { m_runtime.quit(); }

    [[nodiscard]] inkpass::GameManager& gameManager() const {
        return testsupport::componentOf<inkpass::GameManager>(
            platform::GameObject::find("GameManager"), "GameManager");
    }
    [[nodiscard]] inkpass::GameSceneImg& scenePicture() const {
        return testsupport::componentOf<inkpass::GameSceneImg>(
            platform::GameObject::find("go_GameSceneImg"), "go_GameSceneImg");
    }
    [[nodiscard]] platform::GameObject* object(const char* name) const {
        return platform::GameObject::find(name);
    }
    /// The T of the object `name`, which the test needs: a missing object or component fails it.
    template <class T> [[nodiscard]] T& component(const char* name) const {
        return testsupport::componentOf<T>(object(name), name);
    }
    [[nodiscard]] bool isShown(const char* path) const {
        platform::GameObject* o = platform::Engine::current().scene().find(path);
        return o != nullptr && o->activeInHierarchy();
    }

    /// The centre of a shown object's rect, in window pixels (origin bottom left).
    [[nodiscard]] platform::Vector2 centre(const char* path) const {
        platform::GameObject* o = platform::Engine::current().scene().find(path);
        EXPECT_NE(o, nullptr) << path << " is not shown";
        if (o == nullptr) {
            return {-1, -1};
        }
        platform::Vector3 c[4];
        static_cast<platform::RectTransform&>(o->transform()).getWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    /// A touch pressed and lifted on the centre of a shown object.
    void tap(const char* path) {
        const platform::Vector2 at = centre(path);
        press(at);
        release(at);
    }

    /// Centres of the current answer hit areas, in window pixels (origin bottom left).
    [[nodiscard]] std::vector<platform::Vector2> answerCenters() const {
        std::vector<platform::Vector2> out;
        platform::Transform* group = scenePicture().GoAnswers().get();
        if (group == nullptr) {
            return out;
        }
        for (int i = 0; i < group->childCount(); ++i) {
            auto& hit = static_cast<platform::RectTransform&>(group->getChild(i).getChild(1));
            platform::Vector3 c[4];
            hit.getWorldCorners(c);
            out.push_back({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        }
        return out;
    }

    /// A point of the picture's own frame well away from every answer area.
    [[nodiscard]] platform::Vector2 emptyPoint() const {
        const auto centers = answerCenters();
        platform::Vector2 best{0, 0};
        float bestDistance = -1;
        auto& picture = static_cast<platform::RectTransform&>(scenePicture().transform());
        platform::Vector3 c[4];
        picture.getWorldCorners(c);
        for (int gx = 1; gx < 8; ++gx) {
            for (int gy = 1; gy < 8; ++gy) {
                const platform::Vector2 p{c[0].x + (c[2].x - c[0].x) * gx / 8.0F,
                                          c[0].y + (c[2].y - c[0].y) * gy / 8.0F};
                float nearest = 1e9F;
                for (const auto& a : centers) {
                    nearest = std::min(nearest, platform::Vector2::distance(p, a));
                }
                if (nearest > bestDistance) {
                    bestDistance = nearest;
                    best = p;
                }
            }
        }
        return best;
    }

    /// One touch from the first point to the last through every point, moving a few pixels a
    /// frame, then lifted.
    void stroke(const std::vector<platform::Vector2>& points, float pixelsPerFrame = 12.0F) {
        press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            moveTo(points[i - 1], points[i], pixelsPerFrame);
        }
        release(points.back());
    }
    /// Draws one stroke through the current answer areas, from outside the first one.
    void passLevel() {
        const auto areas = answerCenters();
        ASSERT_GE(areas.size(), 2U);
        const platform::Vector2 out = (areas[0] - areas[1]).normalized();
        std::vector<platform::Vector2> points{areas[0] + out * 150.0F};
        points.insert(points.end(), areas.begin(), areas.end());
        stroke(points);
    }
    void press(platform::Vector2 at) {
        platform::Input::queueTouch(0, platform::TouchPhase::Began, at);
        tick();
    }
    void moveTo(platform::Vector2 from, platform::Vector2 to, float pixelsPerFrame = 12.0F) {
        const float length = platform::Vector2::distance(from, to);
        const int steps = std::max(1, static_cast<int>(length / pixelsPerFrame));
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            platform::Input::queueTouch(0, platform::TouchPhase::Moved, from + (to - from) * t);
            tick();
        }
    }
    void release(platform::Vector2 at) {
        platform::Input::queueTouch(0, platform::TouchPhase::Ended, at);
        tick();
    }
    void pressKey(platform::KeyCode key) {
        platform::Input::queueKey(key, true);
        tick();
        platform::Input::queueKey(key, false);
    }

    [[nodiscard]] int count(const std::string& message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
    /// How often the sound at `path` was started.
    [[nodiscard]] int played(const std::string& path) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), path));
    }
    [[nodiscard]] static bool effectPlaying(const std::string& path) {
        platform::AudioSource* source = inkpass::SoundManager::EffectSource(path);
        return source != nullptr && source->isPlaying();
    }

    bool loaded = false;
    int vibrations = 0;
    std::vector<std::string> messages;
    std::vector<double> messageTimes;
    std::vector<std::string> messageArgs;
    std::vector<int> levelSets;
    std::vector<std::string> sounds; // paths, one per start

private:
    platform::Runtime m_runtime;
    World m_world;
    platform::Connection m_observer;
    platform::Connection m_vibration;

public:
    testsupport::GameAds ads; // after the engine, so it goes first
};

} // namespace gametest
