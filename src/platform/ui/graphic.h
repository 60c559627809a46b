#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/tween/alpha_target.h"

#include <cstddef>
#include <vector>

namespace platform {

class Canvas;
class DrawList;
class RectTransform;

/// Base of everything a canvas draws (Image, RawImage, Text, particle effects): a colour, a
/// tint on top of it (buttons press-tint without touching the colour), and whether pointer
/// events hit it. A graphic draws its own rect; it needs a RectTransform and a Canvas above it.
class Graphic : public Behaviour, public IAlphaTarget {
public:
    [[nodiscard]] Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    /// The colour's alpha (a fade tween drives it).
    [[nodiscard]] float alpha() const override { return m_color.a; }
    void setAlpha(float alpha) override { m_color.a = alpha; }
    /// Multiplies the colour when drawn; white (no change) by default.
    [[nodiscard]] Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = tint; }
    /// color * tint, as drawn.
    [[nodiscard]] Color drawColor() const { return m_color * m_tint; }

    /// Whether the raycaster may pick this graphic (on by default; Text turns it off).
    [[nodiscard]] bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool target);

    /// Every existing graphic with raycastTarget on, active or not, in no particular order:
    /// what the raycaster walks, so graphics that never catch the pointer cost it nothing.
    [[nodiscard]] static const std::vector<Graphic*>& raycastTargets();

    /// The object's RectTransform; null when it has a plain Transform.
    [[nodiscard]] RectTransform* rectTransform() const;
    /// The root canvas this graphic is drawn by; null outside any canvas.
    [[nodiscard]] Canvas* canvas() const;

    /// True when a pointer at `screenPoint` (window pixels, origin bottom left) is over this
    /// graphic's rect (rotation and scale included). Says nothing of activity or
    /// raycastTarget; the raycaster checks those.
    [[nodiscard]] virtual bool raycast(Vector2 screenPoint) const;

    /// A control drawn smaller than a finger still takes the touches of a box this many
    /// window pixels each way around its centre (0: its rect only). Buttons set the 44 points
    /// a touch target needs; the raycaster prefers a rect that is hit exactly.
    [[nodiscard]] float minHitSize() const { return m_minHitSize; }
    void setMinHitSize(float pixels) { m_minHitSize = pixels; }
    /// True when `screenPoint` is over the rect itself, not only over the widened box.
    [[nodiscard]] bool hitsExactly(Vector2 screenPoint) const;

    /// Appends this graphic's triangles in world space. Called only while it is active and
    /// enabled; draws nothing without a RectTransform.
    virtual void populate(DrawList& list) = 0;

    ~Graphic() override;
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;

protected:
    Graphic() : Graphic(true) {}
    explicit Graphic(bool raycastTarget);

private:
    void list(bool listed);

    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
    Color m_color = Color::white();
    Color m_tint = Color::white();
    bool m_raycastTarget = false;
    float m_minHitSize = 0.0F;
    std::size_t m_targetSlot = kUnlisted; // index in raycastTargets()
};

} // namespace platform
