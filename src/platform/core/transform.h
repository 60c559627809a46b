#pragma once

#include "platform/core/component.h"
#include "platform/core/object_list.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

enum class Space { Self, World };

/// Position, rotation and scale of an object, local to its parent, and the ordered list of its
/// children, which it owns. World values are derived on demand from a cached matrix.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    [[nodiscard]] Vector3 localPosition() const { return m_localPosition; }
    [[nodiscard]] Quaternion localRotation() const { return m_localRotation; }
    [[nodiscard]] Vector3 localScale() const { return m_localScale; }
    [[nodiscard]] Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    virtual void setLocalPosition(Vector3 position);
    void setLocalRotation(Quaternion rotation);
    void setLocalEulerAngles(Vector3 degrees);
    void setLocalScale(Vector3 scale);

    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    [[nodiscard]] Vector3 lossyScale() const;
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);
    void setEulerAngles(Vector3 degrees) {
        setRotation(Quaternion::euler(degrees.x, degrees.y, degrees.z));
    }

    [[nodiscard]] const Matrix4x4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    [[nodiscard]] Vector3 transformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 inverseTransformPoint(Vector3 world) const;
    /// Rotation only (no scale): a local direction in world space.
    [[nodiscard]] Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    [[nodiscard]] Vector3 inverseTransformDirection(Vector3 world) const;
    [[nodiscard]] Vector3 transformVector(Vector3 local) const;
    [[nodiscard]] Vector3 right() const { return transformDirection(Vector3::right()); }
    [[nodiscard]] Vector3 up() const { return transformDirection(Vector3::up()); }
    [[nodiscard]] Vector3 forward() const { return transformDirection(Vector3::forward()); }

    /// Moves by `delta`, in this object's own axes (Self) or in world axes.
    void translate(Vector3 delta, Space space = Space::Self);
    /// Rotates by Euler degrees about own axes (Self) or world axes.
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    /// Turns so that forward points at `target` (world), with `worldUp` as the up hint.
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    [[nodiscard]] Transform* parent() const { return m_parent; }
    /// Moves this object under `parent` (nullptr: to the scene root) as its last child. With
    /// worldPositionStays the world placement is kept; otherwise the local values are. While a
    /// destruction batch runs, a doomed object keeps its place and nothing moves under one:
    /// the call logs an error naming the object and changes nothing.
    void setParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    /// The child at `index`; throws IndexOutOfRangeError outside [0, childCount).
    [[nodiscard]] Transform& getChild(int index) const;
    [[nodiscard]] Transform* find(std::string_view name) const;
    [[nodiscard]] int getSiblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    [[nodiscard]] bool isChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& root();

protected:
    /// Called after the parent changed (the UI layer re-derives layout there).
    virtual void onParentChanged() {}
    /// Marks the cached matrices of this subtree stale.
    void markDirty();
    /// Copies placement and hierarchy into a replacement transform (see replaceTransform).
    virtual void takeOver(Transform& old);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;

    std::unique_ptr<GameObject> detachChild(GameObject& child);
    void insertChild(std::unique_ptr<GameObject>&& child, int index);

    Vector3 m_localPosition{0, 0, 0};
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr; // the parent's transform; it owns us
    GameObjectList m_children;
    mutable Matrix4x4 m_world = Matrix4x4::identity();
    mutable bool m_dirty = true;
    bool m_sweepQueued = false; // a destruction batch will sweep m_children
};

} // namespace platform
