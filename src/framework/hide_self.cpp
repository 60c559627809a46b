#include "framework/hide_self.h"

#include "platform/core/game_object.h"

namespace inkpass {

void HideSelf::start() {
    gameObject().setActive(false);
}

} // namespace inkpass
