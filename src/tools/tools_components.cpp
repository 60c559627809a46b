#include "tools/tools_components.h"

#include "tools/draw_2d_ui_line.h"
#include "tools/follow_camera.h"
#include "tools/game_ui_camera.h"
#include "tools/hit_effects.h"
#include "tools/mouse_controller_camera.h"

namespace inkpass {

void registerToolsComponents(platform::ComponentRegistry& registry) {
    registerDraw2DUILine(registry);
    registerFollowCamera(registry);
    registerMouseControllerCamera(registry);
    registerGameUICamera(registry);
    registerHitEffects(registry);
}

} // namespace inkpass
