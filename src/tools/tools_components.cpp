#include "tools/tools_components.h"

#include "tools/draw_2d_ui_line.h"

namespace inkpass {

void registerToolsComponents(platform::ComponentRegistry& registry) {
    registerDraw2DUILine(registry);
}

} // namespace inkpass
