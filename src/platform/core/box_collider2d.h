#pragma once

#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace platform {

/// A 2D collider as data: whether it takes part, and where it sits on its object. Nothing
/// simulates it yet; game code reads and sets it.
class Collider2D : public Component {
public:
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] Vector2 offset() const { return m_offset; }
    void setOffset(Vector2 offset) { m_offset = offset; }

protected:
    Collider2D() = default;

private:
    bool m_enabled = true;
    Vector2 m_offset{0, 0};
};

/// An axis-aligned box collider; a new one is one unit square.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;

    [[nodiscard]] Vector2 size() const { return m_size; }
    void setSize(Vector2 size) { m_size = size; }

private:
    Vector2 m_size{1, 1};
};

} // namespace platform
