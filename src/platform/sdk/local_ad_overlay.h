#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

#include <memory>
#include <string>

namespace platform {

class Button;
class GameObject;
class LocalAdNetwork;
class RectTransform;
class Text;

/// Draws what the local ad network shows, over the game: the banner as an anchored adaptive
/// banner, the safe area's width along the edge it was shown at, in the screen's banner strip
/// (Screen::bannerArea), which it keeps reserved while it shows; a full-screen interstitial with a
/// close button; a rewarded video with its countdown and a close button (closing before the
/// countdown ends forfeits the reward, which the network decides). Taps go back to the network as
/// the player's close and clicks, and a full-screen ad takes every tap so the game below gets none,
/// and the Back key, which closes it as a phone's Back closes an ad's screen (the reward kept
/// once earned).
///
/// Lives on its own root canvas above the game's (kSortingOrder), kept across scene loads,
/// and follows the network every frame; the network is shared with Sdk.
class LocalAdOverlay final : public Behaviour {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr const char* kObjectName = "LocalAdOverlay";

    /// Makes the overlay's root object (canvas and this component) for `network`.
    static LocalAdOverlay& create(std::shared_ptr<LocalAdNetwork> network);

    void setNetwork(std::shared_ptr<LocalAdNetwork> network) { m_network = std::move(network); }

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The parts, for tests and bots (null before awake).
    [[nodiscard]] Ref<GameObject> banner() const { return m_banner; }
    [[nodiscard]] Ref<GameObject> fullScreen() const { return m_fullScreen; }
    [[nodiscard]] Ref<Button> closeButton() const { return m_close; }
    [[nodiscard]] Ref<Button> fullScreenButton() const { return m_fullScreenButton; }
    [[nodiscard]] Ref<Button> bannerButton() const { return m_bannerButton; }
    [[nodiscard]] Ref<Text> titleText() const { return m_title; }
    [[nodiscard]] Ref<Text> countdownText() const { return m_countdown; }

    /// The countdown line of a rewarded video: "Reward in 5 s" (seconds rounded up), then
    /// "Reward earned - close the video".
    [[nodiscard]] static std::string countdownLine(double secondsLeft, bool rewardEarned);

private:
    void syncBanner();
    void syncFullScreen();

    std::shared_ptr<LocalAdNetwork> m_network;
    Ref<GameObject> m_banner;
    Ref<GameObject> m_fullScreen;
    Ref<RectTransform> m_closeRect; // kept in the play column's corner
    Ref<Button> m_bannerButton;
    Ref<Button> m_fullScreenButton;
    Ref<Button> m_close;
    Ref<Text> m_title;
    Ref<Text> m_countdown;
    Connection m_bannerTap;
    Connection m_fullScreenTap;
    Connection m_closeTap;
};

} // namespace platform
