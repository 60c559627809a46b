/*
 * Hands one component registry to the register function of each drawing, camera and effect tool,
 * so that scene files can name these components and set their fields.
 */
#include "tools/tools_components.h"

#include "tools/active_toggle.h"
#include "tools/brush_sheet.h"
#include "tools/circle_mover.h"
#include "tools/draw.h"
#include "tools/draw_2d_ui_line.h"
#include "tools/draw_line.h"
#include "tools/draw_line_tools.h"
#include "tools/draw_line_use_image.h"
#include "tools/draw_line_use_image1.h"
#include "tools/example.h"
#include "tools/follow_camera.h"
#include "tools/game_ui_camera.h"
#include "tools/gl_paint.h"
#include "tools/grid_line.h"
#include "tools/hit_effects.h"
#include "tools/line.h"
#include "tools/mouse_controller_camera.h"
#include "tools/safe_area_fitter.h"
#include "tools/tap_hit_effect.h"

namespace inkpass {

// Each call passes the same registry to a function declared beside the tool's class, so the
// component names and fields stay with the tool and this list holds none. A new tool needs its
// include above and one call here.
void registerToolsComponents(platform::ComponentRegistry& registry) {
    registerDraw2DUILine(registry);
    registerDraw(registry);
    registerDrawLineTools(registry);
    registerExample(registry);
    registerLine(registry);
    registerGridLine(registry);
    registerGLPaint(registry);
    registerDrawLine(registry);
    registerDrawLineUseImage(registry);
    registerDrawLineUseImage1(registry);
    registerFollowCamera(registry);
    registerMouseControllerCamera(registry);
    registerGameUICamera(registry);
    registerHitEffects(registry);
    registerSafeAreaFitter(registry);
    registerTapHitEffect(registry);
    registerCircleMover(registry);
    registerActiveToggle(registry);
    registerBrushSheet(registry);
}

} // namespace inkpass
