/*
 * Derives the screen's areas on demand from one shared record of insets and banner flag plus the
 * current window size, so no rectangle is stored that could go stale. The setters raise the
 * generation only when a value really changes, after storing it, so comparing two readings of it
 * shows whether they changed anything.
 */
#include "platform/core/application.h"
#include "platform/core/screen_layout.h"
#include "platform/core/screen_state.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct ScreenShare {
    ScreenInsets insets;
    bool banner = false;
    unsigned long long generation = 0;
};

ScreenShare& share() {
    static ScreenShare value;
    return value;
}

ScreenLayout current() {
    return layOutScreen(Screen::width(), Screen::height(), share().insets, share().banner);
}

} // namespace

void screenChanged() {
    ++share().generation;
}

ScreenInsets Screen::safeAreaInsets() {
    return share().insets;
}

void Screen::setSafeAreaInsets(ScreenInsets value) {
    // Clamped before the comparison, so passing -5 over a stored 0 counts as no change and leaves
    // the generation alone.
    const ScreenInsets clean{std::max(0, value.top), std::max(0, value.right),
                             std::max(0, value.bottom), std::max(0, value.left)};
    if (clean != share().insets) {
        share().insets = clean;
        screenChanged();
    }
}

Rect Screen::safeArea() {
    return current().safe;
}

void Screen::reserveBannerInset() {
    if (!share().banner) {
        share().banner = true;
        screenChanged();
    }
}

void Screen::clearBannerInset() {
    if (share().banner) {
        share().banner = false;
        screenChanged();
    }
}

bool Screen::bannerInsetReserved() {
    return share().banner;
}

int Screen::bannerInset() {
    // The height actually laid out: 0 with no reservation, and cut down when the safe area is
    // shorter than the banner.
    return static_cast<int>(current().banner.height);
}

Rect Screen::bannerArea() {
    return current().banner;
}

Rect Screen::playArea() {
    return current().usable;
}

Rect Screen::playColumn() {
    return current().column;
}

unsigned long long Screen::layoutGeneration() {
    return share().generation;
}

} // namespace platform
