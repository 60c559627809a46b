#pragma once

// The game scene with the brush and colour panel at hand: its objects by path (shown or not),
// taps through the event system, and the slots' states.

#include "framework/log.h"
#include "gameplay/draw_lines_use_image.h"
#include "gameplay/game_fixture.h"
#include "platform/ui/image.h"
#include "support/components.h"
#include "ui/plane_brush_color.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace paneltest {

constexpr const char* kPanel = "UIGameMain/PlaneBrushColor";

/// RGBA as 8-bit values, so float noise never decides a comparison.
struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
inline Rgba rgba(platform::Color c) {
    const auto q = [](float v) { return static_cast<int>(v * 255.0F + 0.5F); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
const Rgba kWhite{255, 255, 255, 255};
const Rgba kHighlight{6, 254, 255, 255};
const Rgba kRed{255, 0, 0, 255};

enum class Page { Brush, Color };

class PanelGame : public gametest::Game {
public:
    /// Rewarded videos come from the local ad network and close themselves when their
    /// countdown (kVideoSeconds) ends, as if the player watched them to the end.
    static constexpr double kVideoSeconds = 1.0;

    /// `autoClose` false: a watched video waits on its "Reward earned" screen for a close.
    explicit PanelGame(std::vector<std::pair<std::string, int>> savedInts = {},
                       bool autoClose = true)
        : Game(setup(std::move(savedInts), autoClose)) {
        inkpass::Log::IsEnableLogOut(
            true); // the scene's tuning turns debug lines off; we read them
    }

    /// Taps the page's watch button and lets game time pass until the video's reward message
    /// has arrived (the draw starts inside it); false if it never came.
    bool watchVideo(Page page, float timeout = 5.0F) {
        const char* reward = page == Page::Brush ? "GameMainClickWatchVedioBrushReturn"
                                                 : "GameMainClickWatchVedioColorReturn";
        const int before = count(reward);
        tapAt(child(page == Page::Brush ? "BtnWatchVedio" : "BtnWatchVedioColor"));
        for (float waited = 0; waited < timeout && count(reward) == before;
             waited += gametest::kFrame) {
            tick();
        }
        return count(reward) == before + 1;
    }

    /// The object at `path` (from a root, '/'-separated), active or not; null if none.
    [[nodiscard]] static platform::GameObject* at(std::string_view path) {
        const auto slash = path.find('/');
        platform::GameObject* root = platform::GameObject::find(path.substr(0, slash));
        if (root == nullptr || slash == std::string_view::npos) {
            return root;
        }
        platform::Transform* t = &root->transform();
        std::string_view rest = path.substr(slash + 1);
        while (t != nullptr && !rest.empty()) {
            const auto next = rest.find('/');
            t = t->find(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        }
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    /// The object at `path`, which the test needs: a missing one fails the test.
    [[nodiscard]] static platform::GameObject& objectAt(std::string_view path) {
        return testsupport::present(at(path), path);
    }
    /// The T of the object at `path`; a missing object or component fails the test.
    template <class T> [[nodiscard]] static T& componentAt(std::string_view path) {
        return testsupport::componentOf<T>(at(path), path);
    }
    [[nodiscard]] static platform::Image& imageAt(std::string_view path) {
        return componentAt<platform::Image>(path);
    }
    [[nodiscard]] static std::string child(std::string_view name) {
        return std::string(kPanel) + "/" + std::string(name);
    }
    [[nodiscard]] static inkpass::PlaneBrushColor& plane() {
        return testsupport::componentOf<inkpass::PlaneBrushColor>(at(kPanel), kPanel);
    }
    [[nodiscard]] static inkpass::DrawLinesUseImage& drawing() {
        return testsupport::componentOf<inkpass::DrawLinesUseImage>(
            platform::GameObject::find("ImageBGDrawLine"), "ImageBGDrawLine");
    }

    /// Opens the panel with the HUD's brush button.
    void open() {
        tap("UIGameMain/BtnBrush");
        EXPECT_TRUE(isShown(kPanel));
    }

    /// A touch pressed and lifted where the object at `path` is, shown or not.
    void tapAt(std::string_view path) {
        auto* rect = static_cast<platform::RectTransform*>(&objectAt(path).transform());
        platform::Vector3 c[4];
        rect->getWorldCorners(c);
        const platform::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        press(centre);
        release(centre);
    }

    [[nodiscard]] static std::string slotPath(Page page, int id) {
        return child(page == Page::Brush ? "BrushPlane/Slot" : "ColorPlane/Slot") +
               std::to_string(id);
    }
    [[nodiscard]] static std::string selectPath(Page page, int id) {
        return slotPath(page, id) + (page == Page::Brush ? "/BtnBrushSelect" : "/BtnColorSelect");
    }
    [[nodiscard]] static Rgba slotColor(Page page, int id) {
        return rgba(imageAt(slotPath(page, id)).color());
    }
    /// The slot's select button is shown (it is once its brush or colour is unlocked).
    [[nodiscard]] static bool unlocked(Page page, int id) {
        return objectAt(selectPath(page, id)).activeSelf();
    }
    /// The slot's padlock is drawn.
    [[nodiscard]] static bool padlockShown(Page page, int id) {
        const std::string path = slotPath(page, id) + "/Lock";
        const platform::GameObject& lock = objectAt(path);
        const platform::Image& image = imageAt(path);
        return lock.activeInHierarchy() && image.enabled();
    }
    [[nodiscard]] static int slotCount(Page page) {
        return objectAt(child(page == Page::Brush ? "BrushPlane" : "ColorPlane"))
            .transform()
            .childCount();
    }
    /// The colour of stroke colour `id`, as its slot shows it.
    [[nodiscard]] static platform::Color strokeColor(int id) {
        return imageAt(selectPath(Page::Color, id)).color();
    }

private:
    static gametest::GameSetup setup(std::vector<std::pair<std::string, int>> savedInts,
                                     bool autoClose) {
        gametest::GameSetup setup;
        setup.savedInts = std::move(savedInts);
        setup.adNetwork.autoClose = autoClose;
        setup.adNetwork.rewardedVideoSeconds = kVideoSeconds;
        return setup;
    }
};

} // namespace paneltest
