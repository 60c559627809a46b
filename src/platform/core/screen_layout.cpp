/*
 * Splits a window into safe area, banner strip, usable area and play column by pure arithmetic,
 * each rectangle cut from the one before, so the order of the steps in layOutScreen matters.
 */
#include "platform/core/screen_layout.h"

#include "platform/core/application.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPhoneBannerPoints = 50.0F;
constexpr float kWideBannerPoints = 90.0F;
constexpr float kWideScreenPoints = 728.0F;

} // namespace

Rect playColumnIn(Rect usable, float aspect) {
    const float width = std::max(0.0F, usable.width);
    const float height = std::max(0.0F, usable.height);
    // Written as a negation so that a NaN aspect also falls back to the whole area.
    if (!(aspect > 0.0F) || height <= 0.0F || width <= height * aspect) {
        return {usable.x, usable.y, width, height};
    }
    // A 1000 x 800 area gives a column 450 wide (800 * 9 / 16), starting 275 in from the left.
    const float columnWidth = std::floor(height * aspect);
    const float left = usable.x + std::floor((width - columnWidth) * 0.5F);
    return {left, usable.y, columnWidth, height};
}

int anchoredBannerPoints(float widthPoints) {
    return static_cast<int>(widthPoints >= kWideScreenPoints ? kWideBannerPoints
                                                             : kPhoneBannerPoints);
}

ScreenLayout layOutScreen(int width, int height, const ScreenInsets& insets, bool banner) {
    const int w = std::max(0, width);
    const int h = std::max(0, height);
    const int left = std::clamp(insets.left, 0, w);
    const int bottom = std::clamp(insets.bottom, 0, h);
    // Never left of `left`: with w = 100 and insets of 60 and 70 both edges land on 60, an empty
    // width.
    const int right = std::max(left, w - std::max(0, insets.right));
    const int top = std::max(bottom, h - std::max(0, insets.top));
    ScreenLayout out;
    out.safe = Rect::minMaxRect(static_cast<float>(left), static_cast<float>(bottom),
                                static_cast<float>(right), static_cast<float>(top));
    // Chosen by the safe width, not the window's: 740 less two insets of 10 is 720, so 50 points.
    // The cap keeps the usable height from going negative.
    const float bannerHeight =
        banner ? std::min(out.safe.height, static_cast<float>(anchoredBannerPoints(out.safe.width)))
               : 0.0F;
    out.banner = {out.safe.x, out.safe.y, banner ? out.safe.width : 0.0F, bannerHeight};
    out.usable = {out.safe.x, out.safe.y + bannerHeight, out.safe.width,
                  out.safe.height - bannerHeight};
    out.column = playColumnIn(out.usable);
    return out;
}

} // namespace platform
