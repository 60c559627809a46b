/*
 * Looks the drawing component up by object name at each call, caching nothing, and logs which of
 * the two lookups came up empty.
 */
#include "ui/find_draw_brush.h"

#include "framework/log.h"
#include "gameplay/draw_lines_use_image.h"
#include "platform/core/game_object.h"

namespace inkpass {

platform::Ref<DrawLinesUseImage> FindDrawBrush(const platform::Component& button) {
    platform::GameObject* surface = platform::GameObject::find("ImageBGDrawLine");
    if (surface == nullptr) {
        Log::D(button.name() + " 没有找到组件：ImageBGDrawLine");
        return nullptr;
    }
    DrawLinesUseImage* draw = surface->getComponent<DrawLinesUseImage>();
    if (draw == nullptr) {
        Log::D(button.name() + " 没有找到画笔");
    }
    // Null here too when the object exists without the component.
    return draw;
}

} // namespace inkpass
