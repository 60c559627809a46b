#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/rect.h"

namespace platform {

class ComponentRegistry;
class RectTransform;

/// Places `rect` over `screen` (window pixels, origin bottom left) wherever its parent sits:
/// anchors stretched over the parent, offsets reaching out to the given box. For UI under a
/// screen canvas, whose world space is window pixels.
void placeOnScreen(RectTransform& rect, Rect screen);

/// Keeps its RectTransform over the whole window while the canvas above it keeps to the play
/// column: a backdrop or a dimmer put on this fills the bars beside the column too, so they
/// show the game's background rather than the clear colour. Follows resizes in the frame they
/// happen.
class FillScreen : public Behaviour {
public:
    void awake() override { fit(); }
    void onEnable() override { fit(); }
    void update() override { fit(); }

    void fit();
};

/// Scene-file name FillScreen, no fields.
void registerFillScreen(ComponentRegistry& registry);

} // namespace platform
