/*
 * Looks after a quad's material and works out its corners in the world. The first material() call
 * swaps the shared material for a private copy, and setSharedMaterial ends that ownership, so the
 * next call copies again.
 */
#include "platform/render/quad_renderer.h"

#include "platform/core/transform.h"
#include "platform/resources/material.h"

namespace platform {

void QuadRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    m_shared = std::move(material);
    m_ownsMaterial = false;
}

Material& QuadRenderer::material() {
    if (!m_ownsMaterial) {
        m_shared = m_shared ? std::make_shared<Material>(*m_shared) : std::make_shared<Material>();
        m_shared->name += " (Instance)";
        m_ownsMaterial = true;
    }
    return *m_shared;
}

void QuadRenderer::getWorldCorners(Vector3 out[4]) const {
    // The pivot lands on the local origin: size 4 x 2 with pivot (0.5, 0) gives x from -2 to 2 and
    // y from 0 to 2.
    const float x0 = -m_pivot.x * m_size.x;
    const float y0 = -m_pivot.y * m_size.y;
    const float x1 = x0 + m_size.x;
    const float y1 = y0 + m_size.y;
    const Matrix4x4& world = transform().localToWorldMatrix();
    out[0] = world.multiplyPoint3x4({x0, y0, 0});
    out[1] = world.multiplyPoint3x4({x0, y1, 0});
    out[2] = world.multiplyPoint3x4({x1, y1, 0});
    out[3] = world.multiplyPoint3x4({x1, y0, 0});
}

} // namespace platform
