#pragma once

// An offscreen frame with one screen canvas, for tests that read back what the UI drew.

#include "platform/core/core.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace uitest {

struct Frame {
    explicit Frame(int frameWidth = 540, int frameHeight = 960)
        : width(frameWidth), height(frameHeight) {
        platform::Screen::setSize(width, height);
        renderer = platform::Renderer::create({platform::RenderMode::Headless, width, height});
        canvasObject = &platform::GameObject::createWith<platform::RectTransform>("Canvas");
        canvasObject->addComponent<platform::Canvas>();
    }
    ~Frame() { platform::Screen::setSize(1080, 1920); }

    /// A child of the canvas (or of `parent`) with a RectTransform.
    platform::GameObject& add(const char* name, platform::GameObject* parent = nullptr) {
        platform::GameObject& go = platform::GameObject::createWith<platform::RectTransform>(name);
        go.transform().setParent(&(parent != nullptr ? *parent : *canvasObject).transform(), false);
        return go;
    }
    static platform::RectTransform& rect(platform::GameObject& go) {
        return static_cast<platform::RectTransform&>(go.transform());
    }

    /// Draws the scene and keeps the pixels (top row first).
    void draw(platform::Color clear = platform::Color::black()) {
        renderer->beginFrame(clear);
        ui.drawScene(*renderer, platform::Engine::current().scene());
        renderer->endFrame();
        pixels = renderer->readPixels();
    }
    /// The pixel at (x, y), origin bottom left like the UI's world space.
    [[nodiscard]] platform::Color32 at(int x, int y) const {
        return pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }

    int width;
    int height;
    std::unique_ptr<platform::Renderer> renderer;
    platform::GameObject* canvasObject = nullptr;
    platform::UiRenderer ui;
    std::vector<platform::Color32> pixels;
};

inline void expectColor(platform::Color32 actual, platform::Color32 expected, int tolerance = 2) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace uitest
