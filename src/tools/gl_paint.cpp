/*
 * Fills a point list with the corners of a 3 x 3 square in the plane z = 0 when the component
 * starts.
 */
#include "tools/gl_paint.h"

#include "platform/registry/component_registry.h"

namespace inkpass {

void GLPaint::start() {
    tempList = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
}

void GLPaint::CreateLineMaterial() {
    if (lineMaterial) {
        return;
    }
}

void registerGLPaint(platform::ComponentRegistry& registry) {
    registry.add<GLPaint>("GLPaint");
}

} // namespace inkpass
