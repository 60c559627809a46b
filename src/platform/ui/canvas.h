#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"

#include <vector>

namespace platform {

class ComponentRegistry;
class Graphic;
class RectTransform;
class Scene;

/// A screen-space canvas. On a root object with a RectTransform it lays itself over the whole
/// window: its rect is the reference design (1080 wide) stretched to the window's aspect, its
/// scale is window width / reference width, and it sits at the window centre. So the world
/// space of everything under it is window pixels, origin bottom left, y up, and one canvas unit
/// is scaleFactor() pixels. A Canvas below another canvas is an ordinary container.
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0F;
    static constexpr float kReferenceHeight = 1920.0F;

    [[nodiscard]] Vector2 referenceResolution() const { return m_reference; }
    void setReferenceResolution(Vector2 size);
    /// Canvases draw in ascending order, root order among equals.
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    /// Window pixels per canvas unit.
    [[nodiscard]] float scaleFactor() const { return m_scale; }
    /// Screen pixel (origin bottom left) to canvas units from the window centre.
    [[nodiscard]] Vector2 screenToCanvas(Vector2 screen) const;

    /// Re-fits the canvas to the window if the window size changed since the last fit. The
    /// renderer and the raycaster call it before they walk the canvas.
    void refreshLayout();

    /// The active, enabled graphics under this canvas in draw order: a depth-first walk of
    /// active objects, an object's graphics (in component order) before its children, siblings
    /// in order. Rebuilt on every call into a buffer the canvas keeps (valid until the next
    /// call).
    [[nodiscard]] const std::vector<Graphic*>& graphicsInDrawOrder();

    /// Root canvases of `scene` that are active and enabled, in draw order (sortingOrder, then
    /// root order).
    [[nodiscard]] static std::vector<Canvas*> activeCanvases(const Scene& scene);

    /// True for a canvas on a root object (one that lays itself over the window).
    [[nodiscard]] bool isRootCanvas() const;

    void awake() override;
    void onEnable() override;
    /// Follows window resizes during play.
    void update() override;

private:
    void collect(Transform& node);

    Vector2 m_reference{kReferenceWidth, kReferenceHeight};
    int m_sortingOrder = 0;
    float m_scale = 1.0F;
    int m_fittedWidth = -1;
    int m_fittedHeight = -1;
    std::vector<Graphic*> m_drawOrder;
};

/// Scene-file fields: referenceWidth, referenceHeight, sortingOrder.
void registerCanvas(ComponentRegistry& registry);

} // namespace platform
