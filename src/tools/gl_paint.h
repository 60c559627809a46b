#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

#include <memory>
#include <vector>

namespace platform {
class ComponentRegistry;
struct Material;
} // namespace platform

namespace inkpass {

/// The start of a painter that was never finished: it sets up a square of points and draws
/// nothing.
class GLPaint : public platform::Behaviour {
public:
    std::vector<platform::Vector3> tempList;
    static inline std::shared_ptr<platform::Material> lineMaterial;

    void start() override;
    /// Only looks whether the shared material exists.
    static void CreateLineMaterial();
};

/// No scene-file fields.
void registerGLPaint(platform::ComponentRegistry& registry);

} // namespace inkpass
