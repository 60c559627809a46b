/*
 * Fits a root canvas over the screen and gathers the graphics below it in draw order.
 * refreshLayout() does the fitting: the setters, awake(), onEnable(), update() and
 * graphicsInDrawOrder() go through it, and it returns early while the column equals m_fitted, so
 * calling it often is cheap. The scale and centre of the last fit stay in the canvas, and
 * screenToCanvas() relies on them. Drawing order comes from two steps: activeCanvases() sorts the
 * root canvases, then graphicsInDrawOrder() walks one canvas.
 */
#include "platform/ui/canvas.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_layout.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

// Both sides are divisors in refreshLayout(), so a zero or negative one is refused and the old
// size stays.
void Canvas::setReferenceResolution(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Debug::logWarning("Canvas: the reference resolution must be positive", this);
        return;
    }
    m_reference = size;
    // The reset is needed because a new reference can leave the column itself unchanged, as in
    // Window fit. A fitted column is at least one pixel each way, so it never equals -1.
    m_fitted = {-1.0F, -1.0F, -1.0F, -1.0F}; // refit on the next refresh
    refreshLayout();
}

void Canvas::setFit(Fit fit) {
    m_fit = fit;
    m_fitted = {-1.0F, -1.0F, -1.0F, -1.0F};
    refreshLayout();
}

bool Canvas::isRootCanvas() const {
    return transform().parent() == nullptr;
}

// Undoes the last fit without refreshing it, so call refreshLayout() first if the window may have
// changed. With centre (270, 480) and scale 0.5, pixel (320, 480) becomes (100, 0).
Vector2 Canvas::screenToCanvas(Vector2 screen) const {
    return (screen - m_centre) / m_scale;
}

void Canvas::refreshLayout() {
    if (!isRootCanvas()) {
        return;
    }
    Rect column = m_fit == Fit::Window
                      ? Rect{0.0F, 0.0F, static_cast<float>(Screen::width()),
                             static_cast<float>(Screen::height())}
                      : playColumnIn(Screen::playArea(), m_reference.x / m_reference.y);
    // Must precede the one-pixel clamp below, which would otherwise turn a missing screen into a
    // tiny scale. Taking the design as the column gives scale 1.
    if (Screen::width() <= 0 || Screen::height() <= 0) {
        column = {0.0F, 0.0F, m_reference.x, m_reference.y}; // no screen yet: the design itself
    }
    // A column squeezed to nothing (insets as large as the screen) keeps a pixel, so the scale
    // stays positive and every point still maps.
    column.width = std::max(column.width, 1.0F);
    column.height = std::max(column.height, 1.0F);
    // Changes other code makes to the transform also stay until the column changes or a setter
    // resets m_fitted.
    if (column == m_fitted) {
        return;
    }
    m_fitted = column;
    // Width alone decides the scale: a 540 x 1200 column with a 1080 wide reference gives 0.5, and
    // the rect below becomes 1080 x 2400 units, which scales back to 1200 pixels high.
    m_scale = column.width / m_reference.x;
    m_centre = column.center();
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    // m_fitted is already stored, so the warning comes once per fit, not once per frame.
    if (rt == nullptr) {
        Debug::logWarning("Canvas: a screen canvas needs a RectTransform; only its scale follows "
                          "the window",
                          this);
        transform().setLocalScale({m_scale, m_scale, m_scale});
        transform().setLocalPosition({m_centre.x, m_centre.y, 0});
        return;
    }
    // Coinciding anchors take no share of a parent's size, so sizeDelta is the full size.
    rt->setAnchorMin({0.5F, 0.5F});
    rt->setAnchorMax({0.5F, 0.5F});
    rt->setPivot({0.5F, 0.5F});
    rt->setLocalScale({m_scale, m_scale, m_scale});
    rt->setSizeDelta({m_reference.x, column.height / m_scale});
    rt->setAnchoredPosition(m_centre);
}

void Canvas::awake() {
    refreshLayout();
}

void Canvas::onEnable() {
    refreshLayout();
}

void Canvas::update() {
    refreshLayout();
}

// The hierarchy check here covers the ancestors, which lets collect() test just activeSelf() on
// the way down. Whether the canvas itself is enabled is not checked; activeCanvases() does that.
const std::vector<Graphic*>& Canvas::graphicsInDrawOrder() {
    refreshLayout();
    m_drawOrder.clear();
    if (gameObject().activeInHierarchy()) {
        collect(transform());
    }
    return m_drawOrder;
}

namespace {

/// The component as a Graphic, or null. Canvas walks ask this of every component under them
/// on every draw and raycast; a dynamic_cast per component was most of a raycast's cost, so
/// the answer is remembered per concrete type (a handful of types in a game).
Graphic* asGraphic(Component& component) {
    struct Known {
        const std::type_info* type;
        bool graphic;
    };
    // Shared by all canvases and filled on first sight of a type. Pointers to type_info stay valid
    // until the program ends, but are compared by value, as one type may have several such
    // objects.
    static std::vector<Known> known;
    const std::type_info& type = typeid(component);
    for (const Known& k : known) {
        if (*k.type == type) {
            // The cheap cast is valid because an object of the same concrete type has already
            // passed the dynamic_cast.
            return k.graphic ? static_cast<Graphic*>(&component) : nullptr;
        }
    }
    Graphic* graphic = dynamic_cast<Graphic*>(&component);
    known.push_back({&type, graphic != nullptr});
    return graphic;
}

} // namespace

// Expects the node's object to be active. A nested canvas is walked like any other object, so its
// sortingOrder has no effect here.
void Canvas::collect(Transform& node) {
    GameObject& object = node.gameObject();
    for (const auto& component : object.components()) {
        // A graphic has to report this kind to be drawn; other components skip the type lookup.
        if (component->kind() != ObjectKind::Behaviour) {
            continue;
        }
        Graphic* graphic = asGraphic(*component);
        if (graphic != nullptr && graphic->enabled()) {
            m_drawOrder.push_back(graphic);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        Transform& child = node.getChild(i);
        if (child.gameObject().activeSelf()) {
            collect(child);
        }
    }
}

std::vector<Canvas*> Canvas::activeCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (GameObject* root : scene.roots()) {
        if (!root->activeInHierarchy()) {
            continue;
        }
        if (auto* canvas = root->getComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
            out.push_back(canvas);
        }
    }
    // Stability keeps root order among equals: roots A, B, C with orders 1, 0, 0 come out as B, C,
    // A.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

void registerCanvas(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .field("referenceWidth",
               [](Canvas& c, FieldReader& r) {
                   // Each axis is applied alone with the other left as it is, so a scene may give
                   // just one of the two.
                   if (auto w = r.readFloat()) {
                       c.setReferenceResolution({*w, c.referenceResolution().y});
                   }
               })
        .field("referenceHeight",
               [](Canvas& c, FieldReader& r) {
                   if (auto h = r.readFloat()) {
                       c.setReferenceResolution({c.referenceResolution().x, *h});
                   }
               })
        .field("sortingOrder", &Canvas::setSortingOrder)
        .field("fit", [](Canvas& c, FieldReader& r) {
            // The choice index is cast straight to Fit, so these names must stay in the order of
            // the enum.
            if (auto choice = r.readChoice({"PlayColumn", "Window"})) {
                c.setFit(static_cast<Canvas::Fit>(*choice));
            }
        });
}

} // namespace platform
