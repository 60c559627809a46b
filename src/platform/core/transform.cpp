/*
 * Places objects in a tree: local position, rotation and scale are stored, while the world matrix
 * is cached and rebuilt on demand. The local setters mark a node and its descendants stale through
 * markDirty, and localToWorldMatrix refreshes the stale ancestors before the node itself. Both
 * rely on a stale node having no clean descendants. World-space setters convert their value to a
 * local one and go through the local setters. A parent owns its children's game objects while
 * m_parent is a plain pointer back, so setParent has to move ownership and pointer together.
 */
#include "platform/core/transform.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

Transform::Transform() : Component(ObjectKind::Transform) {}

Transform::~Transform() = default;

void Transform::setLocalPosition(Vector3 position) {
    m_localPosition = position;
    markDirty();
}

void Transform::setLocalRotation(Quaternion rotation) {
    m_localRotation = rotation;
    markDirty();
}

void Transform::setLocalEulerAngles(Vector3 degrees) {
    setLocalRotation(Quaternion::euler(degrees.x, degrees.y, degrees.z));
}

void Transform::setLocalScale(Vector3 scale) {
    m_localScale = scale;
    markDirty();
}

// The walks below loop instead of recursing: a hierarchy built by code can be deeper than the
// stack.
void Transform::markDirty() {
    if (m_dirty) {
        return; // a stale node's subtree is stale already
    }
    m_dirty = true;
    if (m_children.empty()) {
        return;
    }
    std::vector<Transform*> pending{this};
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        for (auto& child : node->m_children) {
            Transform& t = child->transform();
            if (!t.m_dirty) {
                t.m_dirty = true;
                pending.push_back(&t);
            }
        }
    }
}

// Although const, this writes the cached matrix and flag of this node and its stale ancestors, so
// even reads must not overlap on several threads. The reference is to the cache: copy the matrix
// to keep its value past a later change.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (!m_dirty) {
        return m_world;
    }
    // A stale parent means a stale child, so the stale ancestors are the ones right above.
    std::vector<const Transform*> stale{this};
    while (stale.back()->m_parent != nullptr && stale.back()->m_parent->m_dirty) {
        stale.push_back(stale.back()->m_parent);
    }
    // Topmost first, so each parent's matrix is fresh before its child multiplies by it. With A
    // over B over C all stale, the list holds C, B, A and is walked A, B, C.
    for (auto it = stale.rbegin(); it != stale.rend(); ++it) {
        const Transform& t = **it;
        const Matrix4x4 local =
            Matrix4x4::trs(t.m_localPosition, t.m_localRotation, t.m_localScale);
        t.m_world = t.m_parent != nullptr ? t.m_parent->m_world * local : local;
        t.m_dirty = false;
    }
    return m_world;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().multiplyPoint3x4(Vector3{});
}

// Composed from the local rotations rather than taken out of the matrix, which also carries scale.
// Each ancestor multiplies from the left, giving root * ... * parent * local.
Quaternion Transform::rotation() const {
    Quaternion world = m_localRotation;
    for (const Transform* up = m_parent; up != nullptr; up = up->m_parent) {
        world = up->m_localRotation * world;
    }
    return world;
}

// Multiplies the local scales axis by axis up to the root and ignores rotations, so below a
// rotated parent with uneven scale it only approximates what the world matrix does.
Vector3 Transform::lossyScale() const {
    if (m_parent == nullptr) {
        return m_localScale;
    }
    return Vector3::scale(m_parent->lossyScale(), m_localScale);
}

void Transform::setPosition(Vector3 world) {
    // The stored position is relative to the parent, so a world position first goes back through
    // the parent's matrix; for a root the two are the same.
    setLocalPosition(m_parent != nullptr ? m_parent->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quaternion world) {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    setLocalRotation(m_parent != nullptr ? Quaternion::inverse(m_parent->rotation()) * world
                                         : world);
}

Vector3 Transform::transformPoint(Vector3 local) const {
    return localToWorldMatrix().multiplyPoint3x4(local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    // The inverse is computed anew on each call, not cached with the matrix.
    return localToWorldMatrix().inverse().multiplyPoint3x4(world);
}

Vector3 Transform::inverseTransformDirection(Vector3 world) const {
    // Undoes rotation alone, leaving scale and position out of it.
    return Quaternion::inverse(rotation()) * world;
}

Vector3 Transform::transformVector(Vector3 local) const {
    return localToWorldMatrix().multiplyVector(local);
}

void Transform::translate(Vector3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
    const Quaternion by = Quaternion::euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        setLocalRotation(m_localRotation * by);
    } else {
        setRotation(by * rotation());
    }
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 forward = target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays. The
    // limit applies to the squared length: 1e-12 means a distance of 1e-6.
    if (forward.sqrMagnitude() < 1e-12F) {
        return;
    }
    setRotation(Quaternion::lookRotation(forward, worldUp));
}

// A transform counts as a child of itself, which lets setParent refuse both itself and its
// descendants with one test.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return *t;
}

// Moves the object to the end of the new parent's children, or of the scene's roots for null. The
// order matters: refusals come before any change, world values are read under the old parent, then
// ownership moves, and only then are local values worked out against the new parent.
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (self.id().isNull() || parent == m_parent) {
        // Naming the current parent again moves the object behind its siblings; a root given null
        // again keeps its place.
        if (parent == m_parent && parent != nullptr) {
            setAsLastSibling();
        }
        return;
    }
    // A destruction batch holds its objects by pointer: none may leave it, none may join it.
    if (self.m_destroying) {
        Debug::logError("setParent: " + self.name() +
                            " is being destroyed, so it keeps its place; move it before "
                            "destroying its parent",
                        &self);
        return;
    }
    if (parent != nullptr && (parent->gameObject().m_destroying || parent->id().isNull())) {
        GameObject& target = parent->gameObject();
        Debug::logError("setParent: " + target.name() + " is being destroyed, so " + self.name() +
                            " cannot move under it; give it a live parent",
                        &self);
        return;
    }
    if (parent != nullptr && parent->isChildOf(*this)) {
        Debug::logError("setParent: an object cannot become a child of itself or of its own child",
                        &self);
        return;
    }
    // World placement is only worth computing when it is to be kept.
    const Vector3 worldPosition = worldPositionStays ? position() : Vector3{};
    const Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion::identity();
    const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3::one();

    // Until insertChild or addRoot takes it, this pointer is the object's only owner: leaving the
    // function in between would destroy the object.
    std::unique_ptr<GameObject> owned = m_parent != nullptr
                                            ? m_parent->detachChild(self)
                                            : Engine::current().scene().detachRoot(self);
    if (!owned) {
        return; // not in the hierarchy (already destroyed)
    }
    if (parent != nullptr) {
        parent->insertChild(std::move(owned), parent->childCount());
    } else {
        Engine::current().scene().addRoot(std::move(owned));
    }
    // The world setters below convert through m_parent, so it must name the new parent before they
    // run.
    m_parent = parent;
    m_dirty = false; // force the walk below to reach the whole subtree
    markDirty();
    if (worldPositionStays) {
        setRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
        // Takes the new parent's scale out per axis: world scale 6 under a parent of scale 2 is
        // stored as 3. An axis the parent scales to almost zero keeps the world value, which
        // avoids dividing by zero.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-12F ? a / b : a; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
        setPosition(worldPosition);
    }
    onParentChanged();
    self.refreshActivity();
}

Transform& Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw IndexOutOfRangeError("Transform child out of bounds: index " + std::to_string(index) +
                                   " of " + std::to_string(childCount()) + " children of " +
                                   name());
    }
    return m_children[static_cast<std::size_t>(index)]->transform();
}

// Looks at direct children only, inactive ones included, and the first match wins. Scene::find
// calls it once for each part of a path.
Transform* Transform::find(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->name() == name) {
            return &child->transform();
        }
    }
    return nullptr;
}

// Searches the list, as no index is stored. The result is also 0 when the object is not found or
// no engine exists.
int Transform::getSiblingIndex() const {
    if (m_parent != nullptr) {
        const auto& list = m_parent->m_children;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == &gameObject()) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    if (!Engine::exists()) {
        return 0;
    }
    const auto& roots = Engine::current().scene().m_roots;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == &gameObject()) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::setSiblingIndex(int index) {
    auto& list = m_parent != nullptr ? m_parent->m_children : Engine::current().scene().m_roots;
    const int from = getSiblingIndex();
    if (from < 0 || static_cast<std::size_t>(from) >= list.size()) {
        return;
    }
    // Indexes beyond either end mean first or last. The target counts positions after the removal:
    // in A, B, C, D, moving A to 2 leaves B, C, D and then gives B, C, A, D.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::setAsLastSibling() {
    // The clamp in setSiblingIndex brings this down to the last position.
    setSiblingIndex(1 << 30);
}

void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

// Hands ownership to the caller, or returns null if the object is not a child here. The child's
// m_parent is left as it was, for the caller to update.
std::unique_ptr<GameObject> Transform::detachChild(GameObject& child) {
    // From the back: what leaves a parent is most often what joined it last (a stroke's
    // newest segment, an object handed back to a pool), so the search stops at once.
    const auto found = std::find_if(m_children.rbegin(), m_children.rend(),
                                    [&](const auto& c) { return c.get() == &child; });
    if (found == m_children.rend()) {
        return nullptr;
    }
    const auto it = std::next(found).base();
    std::unique_ptr<GameObject> out = std::move(*it);
    m_children.erase(it);
    return out;
}

// An index at or past the end appends and a negative one goes to the front. Setting the child's
// m_parent is up to the caller.
void Transform::insertChild(std::unique_ptr<GameObject>&& child, int index) {
    if (index >= childCount()) {
        m_children.push_back(std::move(child));
        return;
    }
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, childCount()));
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

void Transform::takeOver(Transform& old) {
    m_localPosition = old.m_localPosition;
    m_localRotation = old.m_localRotation;
    m_localScale = old.m_localScale;
    m_parent = old.m_parent;
    m_children = std::move(old.m_children);
    // The moved children still point at the old transform and must be redirected. The parent's own
    // list needs no change, since it holds game objects rather than transforms.
    for (auto& child : m_children) {
        child->transform().m_parent = this;
    }
    m_dirty = true;
}

} // namespace platform
