/*
 * Blinks the image on its own object by calling the shared blinkStep each frame with its two
 * sprites.
 */
#include "ui/btn_img_btn_next.h"
#include "platform/registry/component_registry.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "ui/hud_control.h"

namespace inkpass {

void BtnImgBtnNext::start() {
    imgBG = gameObject().getComponent<platform::Image>();
}

void BtnImgBtnNext::update() {
    // The timer and the picture flag are fields of this component, so each button blinks in its
    // own rhythm.
    blinkStep(waitTime, waitTimeMax, isImageState, imgBG.get(), img1, img2);
}

void registerBtnImgBtnNext(platform::ComponentRegistry& registry) {
    registry.add<BtnImgBtnNext>("BtnImgBtnNext")
        .field("img1", &BtnImgBtnNext::img1)
        .field("img2", &BtnImgBtnNext::img2)
        .field("waitTimeMax", &BtnImgBtnNext::waitTimeMax);
}

} // namespace inkpass
