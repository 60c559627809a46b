/*
 * Fits a root canvas to the window and lists the graphics under it in draw order. The scale comes
 * from the width alone, and the canvas height then grows or shrinks to fill the window. Each
 * refresh compares the window with the size last fitted and returns early if nothing changed, so
 * it can run on every update and before every listing.
 */
#include "platform/ui/canvas.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

void Canvas::setReferenceResolution(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Debug::logWarning("Canvas: the reference resolution must be positive", this);
        return;
    }
    m_reference = size;
    // No window size equals -1, so the early return in refreshLayout cannot skip the refit.
    m_fittedWidth = -1; // refit on the next refresh
    refreshLayout();
}

bool Canvas::isRootCanvas() const {
    return transform().parent() == nullptr;
}

// Moves the origin to the window's centre, then undoes the scale. In a 960 by 540 window at scale
// 0.5, the point (960, 540) becomes (480, 270) and then (960, 540).
Vector2 Canvas::screenToCanvas(Vector2 screen) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return Vector2{screen.x - w * 0.5F, screen.y - h * 0.5F} / m_scale;
}

void Canvas::refreshLayout() {
    if (!isRootCanvas()) {
        return;
    }
    // Without a window size the reference stands in, which makes the scale about 1.
    const int width = Screen::width() > 0 ? Screen::width() : static_cast<int>(m_reference.x);
    const int height = Screen::height() > 0 ? Screen::height() : static_cast<int>(m_reference.y);
    if (width == m_fittedWidth && height == m_fittedHeight) {
        return;
    }
    // Stored before the RectTransform check, so the warning below appears once per size and not on
    // every update.
    m_fittedWidth = width;
    m_fittedHeight = height;
    m_scale = static_cast<float>(width) / m_reference.x;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (rt == nullptr) {
        Debug::logWarning("Canvas: a screen canvas needs a RectTransform; only its scale follows "
                          "the window",
                          this);
        transform().setLocalScale({m_scale, m_scale, m_scale});
        transform().setLocalPosition(
            {static_cast<float>(width) * 0.5F, static_cast<float>(height) * 0.5F, 0});
        return;
    }
    rt->setAnchorMin({0.5F, 0.5F});
    rt->setAnchorMax({0.5F, 0.5F});
    rt->setPivot({0.5F, 0.5F});
    rt->setLocalScale({m_scale, m_scale, m_scale});
    // Size times scale gives the window: a 2000 by 1000 reference in a 1000 by 1000 window has
    // scale 0.5 and size 2000 by 2000.
    rt->setSizeDelta({m_reference.x, static_cast<float>(height) / m_scale});
    rt->setAnchoredPosition({static_cast<float>(width) * 0.5F, static_cast<float>(height) * 0.5F});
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

// The result is the canvas's own buffer, refilled on each call, so a caller must copy it to keep
// it past the next one. The pointers do not own the graphics.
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
    static std::vector<Known> known;
    const std::type_info& type = typeid(component);
    for (const Known& k : known) {
        // Compares the type_info objects and not their addresses, as one type may have several.
        // The static_cast is valid because a dynamic_cast succeeded earlier for this same concrete
        // type.
        if (*k.type == type) {
            return k.graphic ? static_cast<Graphic*>(&component) : nullptr;
        }
    }
    Graphic* graphic = dynamic_cast<Graphic*>(&component);
    known.push_back({&type, graphic != nullptr});
    return graphic;
}

} // namespace

// Walks depth first, listing a node's graphics before those of its children, and children in
// sibling order. A disabled graphic is left out but its children are still visited.
void Canvas::collect(Transform& node) {
    GameObject& object = node.gameObject();
    for (const auto& component : object.components()) {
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
        // activeSelf is enough here, because the walk only enters nodes whose ancestors are
        // active.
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
    // Stable, so canvases with the same sorting order keep the order of the scene's roots.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return out;
}

void registerCanvas(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .field("referenceWidth",
               [](Canvas& c, FieldReader& r) {
                   // Each field replaces its own half of the resolution and keeps the other, so
                   // the two may come in either order. A value that cannot be read changes
                   // nothing.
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
        .field("sortingOrder", &Canvas::setSortingOrder);
}

} // namespace platform
