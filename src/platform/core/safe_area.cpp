#include "platform/core/application.h"

#include <algorithm>

namespace platform {

namespace {

ScreenInsets& insets() {
    static ScreenInsets value;
    return value;
}

} // namespace

ScreenInsets Screen::safeAreaInsets() {
    return insets();
}

void Screen::setSafeAreaInsets(ScreenInsets value) {
    insets() = {std::max(0, value.top), std::max(0, value.right), std::max(0, value.bottom),
                std::max(0, value.left)};
}

Rect Screen::safeArea() {
    const ScreenInsets& in = insets();
    const int w = width();
    const int h = height();
    // Insets larger than the screen leave an empty area at the edge, never a negative one.
    const int left = std::min(in.left, w);
    const int bottom = std::min(in.bottom, h);
    const int right = std::max(left, w - in.right);
    const int top = std::max(bottom, h - in.top);
    return Rect::minMaxRect(static_cast<float>(left), static_cast<float>(bottom),
                            static_cast<float>(right), static_cast<float>(top));
}

} // namespace platform
