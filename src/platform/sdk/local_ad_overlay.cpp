#include "platform/sdk/local_ad_overlay.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/overlay_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fill_screen.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>

namespace platform {
namespace {

using overlay::makeChild;
using overlay::makeText;
using overlay::rectOf;
using overlay::stretch;

const Color kBannerColor{0.96F, 0.93F, 0.78F, 1.0F};
const Color kScreenColor{0.07F, 0.08F, 0.12F, 0.96F};
const Color kCloseColor{0.85F, 0.85F, 0.88F, 1.0F};
const Color kInk{0.12F, 0.12F, 0.16F, 1.0F};
const Color kLight{0.95F, 0.95F, 0.97F, 1.0F};

} // namespace

LocalAdOverlay& LocalAdOverlay::create(std::shared_ptr<LocalAdNetwork> network) {
    GameObject& root = GameObject::createWith<RectTransform>(kObjectName);
    root.addComponent<Canvas>().setSortingOrder(kSortingOrder);
    dontDestroyOnLoad(root);
    auto& overlay = root.addComponent<LocalAdOverlay>();
    overlay.setNetwork(std::move(network));
    return overlay;
}

void LocalAdOverlay::awake() {
    GameObject& root = gameObject();

    // Banner: along the bottom (or top) edge, sized from the load's size record.
    GameObject& banner = makeChild("AdBanner", root);
    banner.addComponent<Image>().setColor(kBannerColor);
    m_bannerButton = &banner.addComponent<Button>();
    auto& bannerText = makeText("AdBannerText", banner, 40, kInk, TextAnchor::MiddleCenter);
    bannerText.setText("Ad - local ad network banner");
    stretch(rectOf(bannerText.gameObject()));
    banner.setActive(false);
    m_banner = &banner;

    // Full screen: a dark page over the whole window that takes every tap; the title, the
    // countdown and the close button keep to the play column, clear of notches.
    GameObject& page = makeChild("AdFullScreen", root);
    page.addComponent<FillScreen>();
    page.addComponent<Image>().setColor(kScreenColor);
    m_fullScreenButton = &page.addComponent<Button>();
    auto& title = makeText("AdTitle", page, 64, kLight, TextAnchor::MiddleCenter);
    auto& titleRect = rectOf(title.gameObject());
    titleRect.setSizeDelta({900.0F, 200.0F});
    titleRect.setAnchoredPosition({0.0F, 200.0F});
    m_title = &title;
    auto& countdown = makeText("AdCountdown", page, 48, kLight, TextAnchor::MiddleCenter);
    auto& countdownRect = rectOf(countdown.gameObject());
    countdownRect.setSizeDelta({900.0F, 120.0F});
    countdownRect.setAnchoredPosition({0.0F, -40.0F});
    m_countdown = &countdown;

    GameObject& close = makeChild("AdClose", page);
    m_closeRect = &rectOf(close);
    close.addComponent<Image>().setColor(kCloseColor);
    m_close = &close.addComponent<Button>();
    auto& closeLabel = makeText("AdCloseLabel", close, 44, kInk, TextAnchor::MiddleCenter);
    closeLabel.setText("Close X");
    stretch(rectOf(closeLabel.gameObject()));
    page.setActive(false);
    m_fullScreen = &page;

    // The network decides what a tap means; the overlay only tells it.
    m_bannerTap = m_bannerButton->onClick().connect([this] {
        if (m_network) {
            m_network->tapBanner();
        }
    });
    m_fullScreenTap = m_fullScreenButton->onClick().connect([this] {
        if (m_network) {
            m_network->tapFullScreenAd();
        }
    });
    m_closeTap = m_close->onClick().connect([this] {
        if (m_network) {
            m_network->tapClose();
        }
    });
    // Back on an ad's screen is the ad's, never the game's: the game's Back twice would quit
    // it from under a video whose reward is earned but not yet handed over.
    const Ref<LocalAdOverlay> self(this);
    Input::setKeyFilter([self](KeyCode key) {
        LocalAdOverlay* overlay = self.get();
        if (key != KeyCode::Escape || overlay == nullptr || !overlay->m_network ||
            !overlay->m_network->fullScreenAd()) {
            return false;
        }
        overlay->m_network->tapClose();
        return true;
    });
}

void LocalAdOverlay::onDestroy() {
    Input::setKeyFilter({});
}

void LocalAdOverlay::update() {
    syncBanner();
    syncFullScreen();
}

void LocalAdOverlay::syncBanner() {
    if (!m_banner) {
        return;
    }
    const auto view = m_network ? m_network->visibleBanner() : std::nullopt;
    if (!view) {
        m_banner->setActive(false);
        return;
    }
    // An anchored adaptive banner: the safe area's width whatever width it was loaded with
    // (it follows resizes and rotations), its height the screen's banner strip, which is kept
    // clear of the game while a banner shows.
    Screen::reserveBannerInset();
    if (auto* canvas = getComponent<Canvas>()) {
        canvas->refreshLayout();
    }
    Rect strip = Screen::bannerArea();
    if (view->position == BannerPosition::Top) {
        const Rect safe = Screen::safeArea();
        strip.y = safe.yMax() - strip.height;
    }
    placeOnScreen(rectOf(*m_banner), strip);
    m_banner->setActive(true);
}

void LocalAdOverlay::syncFullScreen() {
    if (!m_fullScreen) {
        return;
    }
    const auto view = m_network ? m_network->fullScreenAd() : std::nullopt;
    if (!view) {
        m_fullScreen->setActive(false);
        return;
    }
    if (auto* canvas = getComponent<Canvas>()) {
        canvas->refreshLayout();
    }
    if (m_closeRect) {
        // In the play column's top right corner, clear of notches, sized like the game's
        // buttons: 220 x 110 design units, 40 in from the side and 60 down.
        const Rect column = Screen::playColumn();
        const float unit = column.width / Canvas::kReferenceWidth;
        const Vector2 size{220.0F * unit, 110.0F * unit};
        placeOnScreen(*m_closeRect, {column.xMax() - 40.0F * unit - size.x,
                                     column.yMax() - 60.0F * unit - size.y, size.x, size.y});
    }
    const bool video = view->format == AdFormat::RewardedVideo;
    if (m_title) {
        m_title->setText(video ? "Rewarded video - local ad network"
                               : "Interstitial ad - local ad network");
    }
    if (m_countdown) {
        m_countdown->setText(video ? countdownLine(view->secondsLeft, view->rewardEarned)
                                   : "Tap Close to go back to the game");
    }
    if (video && !view->rewardEarned && view->secondsLeft > 0) {
        // The countdown's next whole second: a still screen wakes to show it.
        Time::wakeAfter(
            static_cast<float>(view->secondsLeft - std::floor(view->secondsLeft - 1e-9)));
    }
    m_fullScreen->setActive(true);
}

// Depends only on its arguments, and an earned reward takes precedence over any seconds left.
std::string LocalAdOverlay::countdownLine(double secondsLeft, bool rewardEarned) {
    if (rewardEarned) {
        return "Reward earned - close the video";
    }
    // Rounding up keeps 4.2 at "5 s". The tiny subtraction absorbs floating-point error, so
    // 3.0000000001 reads 3 instead of 4.
    const auto whole = static_cast<long long>(std::ceil(secondsLeft - 1e-9));
    // Clamped so that a negative remainder, such as -2.5, still reads "0 s".
    return "Reward in " + std::to_string(whole > 0 ? whole : 0) + " s";
}

} // namespace platform
