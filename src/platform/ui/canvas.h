#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

#include <vector>

namespace platform {

class ComponentRegistry;
class Graphic;
class RectTransform;
class Scene;

/// A screen-space canvas. On a root object with a RectTransform it lays itself over the play
/// column (Screen::playArea less the bars beside a design-aspect column, see screen_layout.h):
/// its rect is the reference design (1080 wide) stretched to the column's height, its scale is
/// column width / reference width, and it sits at the column's centre. So the world space of
/// everything under it is window pixels, origin bottom left, y up, and one canvas unit is
/// scaleFactor() pixels. A Canvas below another canvas is an ordinary container.
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080.0F;
    static constexpr float kReferenceHeight = 1920.0F;

    /// What a root canvas lays itself over: the play column (the game's rule), or the whole
    /// window scaled to its width, insets and banner ignored (for showcases that fit panels to
    /// the safe area themselves, see SafeAreaFitter).
    enum class Fit { PlayColumn, Window };
    [[nodiscard]] Fit fit() const { return m_fit; }
    void setFit(Fit fit);

    [[nodiscard]] Vector2 referenceResolution() const { return m_reference; }
    void setReferenceResolution(Vector2 size);
    /// Canvases draw in ascending order, root order among equals.
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    /// Window pixels per canvas unit.
    [[nodiscard]] float scaleFactor() const { return m_scale; }
    /// Screen pixel (origin bottom left) to canvas units from the column's centre.
    [[nodiscard]] Vector2 screenToCanvas(Vector2 screen) const;

    /// Re-fits the canvas to the column if the screen's layout changed since the last fit
    /// (Screen::layoutGeneration). The renderer and the raycaster call it before they walk the
    /// canvas; so does anything that maps the pointer.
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
    Fit m_fit = Fit::PlayColumn;
    float m_scale = 1.0F;
    Vector2 m_centre{};
    Rect m_fitted{-1.0F, -1.0F, -1.0F, -1.0F};
    std::vector<Graphic*> m_drawOrder;
};

/// Scene-file fields: referenceWidth, referenceHeight, sortingOrder, fit ("PlayColumn",
/// "Window").
void registerCanvas(ComponentRegistry& registry);

} // namespace platform
