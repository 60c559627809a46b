/*
 * Funnels the registration of the HUD's component types through one call, so code that fills a
 * registry needs this single function and not eighteen separate ones. The same registry is passed
 * by reference to each call in turn, and each of those functions comes from its own component's
 * header.
 */
#include "ui/ui_components.h"
#include "ui/brush_list.h"
#include "ui/btn_brush_select.h"
#include "ui/btn_buy_brush.h"
#include "ui/btn_color_select.h"
#include "ui/btn_img_btn_light.h"
#include "ui/btn_img_btn_next.h"
#include "ui/btn_img_btn_next_bg.h"
#include "ui/btn_set.h"
#include "ui/color_list.h"
#include "ui/hud_control.h"
#include "ui/hud_note.h"
#include "ui/newbie_tip.h"
#include "ui/no_load_ad_image.h"
#include "ui/plane_brush_color.h"
#include "ui/setting_toggles.h"
#include "ui/slot_lock_look.h"
#include "ui/tip_hand.h"
#include "ui/ui_game_main.h"

namespace inkpass {

// A new HUD component needs its header included above and its call added here. Without the call,
// this path never hands its type to the registry.
void registerUiComponents(platform::ComponentRegistry& registry) {
    registerUIGameMain(registry);
    registerBtnSet(registry);
    registerSettingToggles(registry);
    registerBtnBuyBrush(registry);
    registerBottonState(registry);
    registerBtnImgBtnLight(registry);
    registerBtnImgBtnNext(registry);
    registerBtnImgBtnNextBG(registry);
    registerNoLoadADImage(registry);
    registerHudNote(registry);
    registerPlaneBrushColor(registry);
    registerBrushList(registry);
    registerColorList(registry);
    registerBtnBrushSelect(registry);
    registerBtnColorSelect(registry);
    registerSlotLockLook(registry);
    registerNewbieTip(registry);
    registerTipHand(registry);
}

} // namespace inkpass
