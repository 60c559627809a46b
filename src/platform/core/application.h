#pragma once

#include "platform/math/rect.h"

#include <string>

namespace platform {

/// Facts about the running application, set by the host before the game starts.
class Application {
public:
    [[nodiscard]] static const std::string& version();
    /// Root of the game's read-only assets (the build's assets folder).
    [[nodiscard]] static const std::string& dataPath();
    /// Where saves and analytics files go.
    [[nodiscard]] static const std::string& persistentDataPath();
    static void setDataPath(std::string path);
    static void setPersistentDataPath(std::string path);
    static void setVersion(std::string version);

    /// Asks the host to end the program after the current frame.
    static void quit();
    [[nodiscard]] static bool isQuitRequested();
    static void clearQuitRequest();
};

/// Pixels cut off each edge of the screen by notches, cutouts and rounded corners.
struct ScreenInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

/// The screen (window) size in pixels.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void setSize(int width, int height);
    /// Output pixels a screen pixel covers across (2 or 3 on a high-density screen: the drawable
    /// size over the window size, the browser's devicePixelRatio; else 1): what edges that
    /// should be one output pixel soft are sized by, and what text is rasterised at. Anything
    /// not above 0 is 1.
    [[nodiscard]] static float pixelDensity();
    static void setPixelDensity(float density);

    /// The part of the screen clear of the insets, in pixels with the origin at the bottom
    /// left; the whole screen when there are none. Follows the screen's size.
    [[nodiscard]] static Rect safeArea();
    [[nodiscard]] static ScreenInsets safeAreaInsets();
    /// What a phone's display reports (on desktop the host's --safe-area); negative values
    /// count as 0.
    static void setSafeAreaInsets(ScreenInsets insets);

    /// A banner ad's strip along the bottom of the safe area, kept clear like a notch's inset:
    /// an anchored adaptive banner's height (screen_layout.h), the safe area's width. The ads
    /// side reserves it while a banner is, or is about to be, on screen and clears it when the
    /// banner fails or ads are removed; the play column then grows back. Off at start.
    static void reserveBannerInset();
    static void clearBannerInset();
    [[nodiscard]] static bool bannerInsetReserved();
    /// The strip's height in pixels (0 when cleared) and its box (origin bottom left).
    [[nodiscard]] static int bannerInset();
    [[nodiscard]] static Rect bannerArea();
    /// The safe area less the banner's strip.
    [[nodiscard]] static Rect playArea();
    /// Where the game is laid out: the largest 9:16 column of the play area when that is
    /// wider, the whole play area when it is taller (screen_layout.h).
    [[nodiscard]] static Rect playColumn();

    /// Goes up by one whenever the size, the insets, the banner's strip or the density change:
    /// what was laid out for an older value is out of date.
    [[nodiscard]] static unsigned long long layoutGeneration();
};

} // namespace platform
