#pragma once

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

/// The screen (window) size in pixels.
class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void setSize(int width, int height);
};

} // namespace platform
