#pragma once

namespace platform {

/// Easing curves for tweens. Each maps progress t in [0, 1] to eased progress, 0 at t = 0 and
/// exactly 1 at t = 1; the "out" curves start fast and settle, OutBack and OutElastic overshoot.
enum class Ease { Linear, OutQuad, OutQuart, OutElastic, InQuad, InOutQuad, OutBack, OutCubic };

/// Eased progress for `t`; t is clamped to [0, 1] (NaN counts as 0).
[[nodiscard]] float evaluate(Ease ease, float t);

/// The curve's name as written in code ("OutQuad"), for logs and tests.
[[nodiscard]] const char* easeName(Ease ease);

} // namespace platform
