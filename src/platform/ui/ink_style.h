#pragma once

#include "platform/math/color.h"

#include <memory>

namespace platform {

class Sprite;

/// What a stroke looks like along its length: data, so every brush is the same code with other
/// numbers. Lengths are in canvas units, speeds in canvas units a second.
struct InkStyle {
    /// Width of the line where nothing thins it.
    float width = 10.0F;
    /// Multiplied by the tint the stroke is drawn with (white: the tint as it is).
    Color color = Color::white();
    /// Grain multiplied into the ink; null draws it solid. u runs across the line, v along it.
    std::shared_ptr<Sprite> texture;
    /// Length of line one texture height covers.
    float texturePeriod = 64.0F;
    /// Above 0: round dots this far apart instead of a continuous line.
    float spacing = 0.0F;
    /// Lengths over which the line grows from its start and thins to its end, and the width
    /// (a share of the full one) at the very ends.
    float taperStart = 0.0F;
    float taperEnd = 0.0F;
    float taperMin = 0.2F;
    /// Above 0: at this drawing speed the width has become `speedWidth` times the full width
    /// (below 1 thins a fast line, above 1 widens it); between, in proportion.
    float speedFull = 0.0F;
    float speedWidth = 1.0F;
    /// Share of the way to the speed's width each point goes (0..1): lower is smoother.
    float speedSmoothing = 0.35F;
    /// A flat nib held at `nibAngle` degrees: a line along the nib is `nibMin` times as wide as
    /// one across it. 1: a round nib.
    float nibAngle = 45.0F;
    float nibMin = 1.0F;
    /// Up to this share of the width is lost at random point by point (a rough edge).
    float jitter = 0.0F;
    /// Above 0: the colour runs through the hues once over this length of line, whatever the
    /// tint (a multicoloured brush).
    float hueCycle = 0.0F;
};

} // namespace platform
