/*
 * Fits an orthographic camera to a minimum visible width once, in start, from the screen size at
 * that moment. A later change of screen size is not followed.
 */
#include "tools/game_ui_camera.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/registry/component_registry.h"
#include "platform/render/camera.h"

namespace inkpass {

void GameUICamera::start() {
    auto* camera = getComponent<platform::Camera>();
    if (camera == nullptr) {
        platform::Debug::logWarning("GameUICamera: no Camera on this object to fit", this);
        return;
    }
    const int width = platform::Screen::width();
    const int height = platform::Screen::height();
    if (width <= 0 || height <= 0) {
        return; // no screen to fit to
    }
    // The orthographic size is half the visible height, so the width is 2 * s * aspect. On a 720 x
    // 1280 screen the aspect is 0.5625: size 4.8 shows 5.4 units, less than 6.4, so the size
    // becomes 6.4 / 1.125, about 5.69.
    const float s = camera->orthographicSize();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (2.0F * s * aspect < devWidth) {
        camera->setOrthographicSize(devWidth / (2.0F * aspect));
    }
}

void registerGameUICamera(platform::ComponentRegistry& registry) {
    using T = GameUICamera;
    registry.add<T>("GameUICamera")
        .field("devWidth", &T::devWidth)
        .field("devHeight", &T::devHeight);
}

} // namespace inkpass
