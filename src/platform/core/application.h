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
    /// Output pixels a screen pixel covers across (2 on a high-density screen, else 1): what
    /// edges that should be one output pixel soft are sized by. Anything not above 0 is 1.
    [[nodiscard]] static float pixelDensity();
    static void setPixelDensity(float density);

    /// The part of the screen clear of the insets, in pixels with the origin at the bottom
    /// left; the whole screen when there are none. Follows the screen's size.
    [[nodiscard]] static Rect safeArea();
    [[nodiscard]] static ScreenInsets safeAreaInsets();
    /// What a phone's display reports (on desktop the host's --safe-area); negative values
    /// count as 0.
    static void setSafeAreaInsets(ScreenInsets insets);
};

} // namespace platform
