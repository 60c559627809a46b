/*
 * Keeps what the host says about the program and its screen in one shared state, and answers time
 * queries from the engine. Setters write that state and getters read it back; the two screen
 * setters here also call screenChanged(), but only when a value differs. The Time functions
 * forward to the current engine and use fallbacks while none exists, except realtimeSinceStartup,
 * which needs no engine.
 */
#include "platform/core/application.h"

#include <chrono>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen_state.h"
#include "platform/core/time.h"

namespace platform {
namespace {

struct AppState {
    std::string version = "0.0.0";
    std::string dataPath = "assets";
    std::string persistentDataPath = ".";
    bool quitRequested = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float pixelDensity = 1.0F;
};

// Built on first use, so a call made while other files' statics are initialised still finds the
// defaults.
AppState& state() {
    static AppState s;
    return s;
}

// Set during static initialisation, so realtimeSinceStartup does not count from the engine's
// creation.
const auto kStart = std::chrono::steady_clock::now();

} // namespace

const std::string& Application::version() {
    return state().version;
}
const std::string& Application::dataPath() {
    return state().dataPath;
}
const std::string& Application::persistentDataPath() {
    return state().persistentDataPath;
}
void Application::setDataPath(std::string path) {
    state().dataPath = std::move(path);
}
void Application::setPersistentDataPath(std::string path) {
    state().persistentDataPath = std::move(path);
}
void Application::setVersion(std::string version) {
    state().version = std::move(version);
}
void Application::quit() {
    state().quitRequested = true;
}
bool Application::isQuitRequested() {
    return state().quitRequested;
}
void Application::clearQuitRequest() {
    state().quitRequested = false;
}

int Screen::width() {
    return state().screenWidth;
}
int Screen::height() {
    return state().screenHeight;
}
void Screen::setSize(int width, int height) {
    if (state().screenWidth == width && state().screenHeight == height) {
        return;
    }
    state().screenWidth = width;
    state().screenHeight = height;
    screenChanged();
}
float Screen::pixelDensity() {
    return state().pixelDensity;
}
void Screen::setPixelDensity(float density) {
    // Cleaned before the comparison: NaN differs even from itself, so storing it would report a
    // change on every call.
    const float clean = std::isfinite(density) && density > 0.0F ? density : 1.0F;
    if (clean != state().pixelDensity) {
        state().pixelDensity = clean;
        screenChanged();
    }
}

float Time::deltaTime() {
    return Engine::exists() ? Engine::current().deltaTime() : 0.0F;
}
double Time::time() {
    return Engine::exists() ? Engine::current().time() : 0.0;
}
float Time::fixedDeltaTime() {
    return Engine::exists() ? Engine::current().fixedDeltaTime() : 0.02F;
}
long long Time::frameCount() {
    return Engine::exists() ? Engine::current().frameCount() : 0;
}
void Time::wakeAfter(float seconds) {
    // Without an engine the request is dropped, not kept for a later one.
    if (Engine::exists()) {
        Engine::current().wakeAfter(static_cast<double>(seconds));
    }
}
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

} // namespace platform
