#pragma once

// A headless world for the tools: engine, tweens, input with its event system, one screen
// canvas, and an offscreen renderer that reads back what a frame drew.

#include "game_components.h"
#include "platform/core/core.h"
#include "platform/input/immediate_gui.h"
#include "platform/input/input.h"
#include "platform/registry/component_registry.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace toolstest {

constexpr float kFrame = 1.0F / 60.0F;

/// Set before the engine exists.
struct Screen {
    Screen(int width, int height) {
        platform::Debug::setQuiet(std::getenv("INKPASS_TEST_VERBOSE") == nullptr);
        platform::Screen::setSize(width, height);
        platform::Input::reset();
    }
    ~Screen() {
        platform::Screen::setSize(1080, 1920);
        platform::Debug::setQuiet(false);
    }
};

class World {
public:
    explicit World(int frameWidth = 540, int frameHeight = 960)
        : m_screen(frameWidth, frameHeight), m_tweens(engine), width(frameWidth),
          height(frameHeight) {
        platform::Input::attach(engine, &m_events);
        platform::GL::clear(); // lines a test left queued
        canvasObject = &platform::GameObject::createWith<platform::RectTransform>("Canvas");
        // The whole window: these tools fit themselves to the safe area.
        canvasObject->addComponent<platform::Canvas>().setFit(platform::Canvas::Fit::Window);
    }
    ~World() {
        platform::GL::clear();
        engine.quit();
        platform::Input::detach();
        platform::Input::reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.tick(kFrame);
        }
    }

    /// A child of the canvas (or of `parent`) with a RectTransform.
    platform::GameObject& add(const char* name, platform::GameObject* parent = nullptr) {
        platform::GameObject& go = platform::GameObject::createWith<platform::RectTransform>(name);
        go.transform().setParent(&(parent != nullptr ? *parent : *canvasObject).transform(), false);
        return go;
    }
    static platform::RectTransform& rect(platform::GameObject& go) {
        return static_cast<platform::RectTransform&>(go.transform());
    }

    /// Renders the scene offscreen and keeps the pixels.
    void draw(platform::Color clear = platform::Color::black()) {
        if (!m_renderer) {
            m_renderer =
                platform::Renderer::create({platform::RenderMode::Headless, width, height});
        }
        m_renderer->beginFrame(clear);
        m_ui.drawScene(*m_renderer, engine.scene());
        m_renderer->endFrame();
        pixels = m_renderer->readPixels();
    }
    /// The pixel at (x, y), origin bottom left.
    [[nodiscard]] platform::Color32 at(int x, int y) const {
        return pixels[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }

private:
    Screen m_screen;

public:
    platform::Engine engine;

private:
    platform::TweenManager m_tweens;
    platform::EventSystem m_events;
    std::unique_ptr<platform::Renderer> m_renderer;
    platform::UiRenderer m_ui;
    platform::ImmediateGui m_gui{engine, &m_ui};

public:
    int width;
    int height;
    platform::GameObject* canvasObject = nullptr;
    std::vector<platform::Color32> pixels;
};

} // namespace toolstest
