#pragma once

#include "platform/math/rect.h"

namespace platform {

struct ScreenInsets;

/// How a screen is shared out, in window pixels with the origin at the bottom left (window
/// pixels are points on every host: SDL's window size and the page's CSS pixels).
struct ScreenLayout {
    Rect safe;   ///< the screen less the notch and corner insets
    Rect banner; ///< the banner's strip along the bottom of the safe area; height 0 without one
    Rect usable; ///< the safe area above the banner
    Rect column; ///< where the game is laid out: see playColumnIn
};

/// The smallest window side the rule serves: below it the column's buttons shrink past use.
inline constexpr int kSmallestScreenSide = 320;
/// The largest a host makes: 4096 x 4096 is 64 MB a frame and past any phone.
inline constexpr int kLargestScreenSide = 4096;

/// The game's design aspect, width over height (1080 x 1920).
inline constexpr float kPlayColumnAspect = 9.0F / 16.0F;

/// The play column in `usable`: when the area is wider than the aspect (9:16), the largest 9:16
/// rectangle, full height and centred across (bars beside it); otherwise the whole area, the extra
/// height going to the picture's margins. Its left edge and width are whole pixels. `aspect` is
/// width over height.
[[nodiscard]] Rect playColumnIn(Rect usable, float aspect = kPlayColumnAspect);

/// An anchored adaptive banner's height in points for a screen `widthPoints` wide: 50 on a
/// phone, 90 from 728 points (the leaderboard banner's width) on.
[[nodiscard]] int anchoredBannerPoints(float widthPoints);

/// The whole rule for a `width` x `height` window: the insets come off first, then the banner
/// (when `banner`) off the bottom of what is left, and the column goes into the rest. Insets
/// larger than the window leave empty areas, never negative ones.
[[nodiscard]] ScreenLayout layOutScreen(int width, int height, const ScreenInsets& insets,
                                        bool banner);

} // namespace platform
