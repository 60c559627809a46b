/*
 * Compares the scene's active clickable objects with a remembered list at the end of a frame, and
 * writes trace lines for those that appeared, came to rest elsewhere or went away. scan() clears
 * the seen mark of every entry, visit() sets it again for objects that still qualify, and a final
 * sweep reports and drops the entries left unmarked. Entries are keyed by object id and carry
 * their own path and box, so the last line can be written after the object is gone.
 */
#include "platform/ui/control_trace.h"

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

} // namespace

ControlTrace::ControlTrace(Engine& engine) : m_engine(engine) {
    m_hook = m_engine.addHook(FramePhase::EndOfFrame, [this] { scan(); });
}

ControlTrace::~ControlTrace() = default;

// Stops at the first enabled click handler. Whether the handler cast succeeds depends on the
// component's type alone, so that answer is cached; enabled() varies per instance and is asked
// every time.
bool ControlTrace::isControl(const GameObject& object) {
    if (dynamic_cast<const RectTransform*>(&object.transform()) == nullptr) {
        return false;
    }
    for (const auto& component : object.components()) {
        if (component->kind() != ObjectKind::Behaviour) {
            continue;
        }
        // Most objects carry images and texts; remember per type whether it takes clicks.
        const Component& each = *component;
        const std::type_index type(typeid(each));
        auto known = m_clickTypes.find(type);
        if (known == m_clickTypes.end()) {
            const bool clicks = dynamic_cast<IPointerClickHandler*>(component.get()) != nullptr;
            known = m_clickTypes.emplace(type, clicks).first;
        }
        if (known->second && static_cast<const Behaviour&>(*component).enabled()) {
            return true;
        }
    }
    return false;
}

void ControlTrace::visit(GameObject& object) {
    if (!isControl(object)) {
        return;
    }
    Vector3 corners[4];
    static_cast<const RectTransform&>(object.transform()).getWorldCorners(corners);
    // Seeded from a real corner, since zeros would stretch the bounds to the origin.
    Edges edges{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector3& c : corners) {
        edges.minX = std::min(edges.minX, c.x);
        edges.maxX = std::max(edges.maxX, c.x);
        edges.minY = std::min(edges.minY, c.y);
        edges.maxY = std::max(edges.maxY, c.y);
    }
    const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    // Flips y to a top-left origin: in a 1920 high window a top edge at 1900 gives y 20. Sizes
    // round the difference, not the edges: 10.4 to 20.6 gives x 10 and w 10, not 11.
    const Box box{px(edges.minX), px(static_cast<float>(Screen::height()) - edges.maxY),
                  px(edges.maxX - edges.minX), px(edges.maxY - edges.minY)};

    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const Control& c) { return c.object == object.id(); });
    if (it == m_controls.end()) {
        m_controls.push_back({object.id(), pathOf(object), box, edges, true});
        write("shown", m_controls.back());
        return;
    }
    it->seen = true;
    // During a slide from x 100 to 150 each changed frame just updates last; the first frame with
    // equal edges compares boxes and writes one line. A move that ends on the reported box writes
    // nothing.
    if (edges != it->last) {
        it->last = edges; // still on its way
    } else if (box != it->reported) {
        it->reported = box;
        write("moved", *it);
    }
}

void ControlTrace::scan() {
    if (!Trace::enabled()) {
        m_controls.clear(); // when it comes back on, everything shown is news again
        return;
    }
    for (Control& c : m_controls) {
        c.seen = false;
    }
    // Depth first in hierarchy order, without recursion; inactive subtrees hold no controls.
    std::vector<GameObject*> pending = m_engine.scene().roots();
    // The stack pops from its back, so roots and children go in last to first to come out in
    // order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->activeInHierarchy()) {
            continue;
        }
        visit(*object);
        const Transform& t = object->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) {
            pending.push_back(&t.getChild(i).gameObject());
        }
    }
    for (auto it = m_controls.begin(); it != m_controls.end();) {
        if (it->seen) {
            ++it;
            continue;
        }
        write("hidden", *it);
        it = m_controls.erase(it);
    }
}

void ControlTrace::write(const char* op, const Control& control) {
    Trace::Fields fields;
    fields["op"] = op;
    fields["path"] = control.path;
    fields["x"] = control.reported.x;
    fields["y"] = control.reported.y;
    fields["w"] = control.reported.w;
    fields["h"] = control.reported.h;
    Trace::write("ui", fields);
}

} // namespace platform
