/*
 * Shows a line by activating the note's own object and schedules the Hide that deactivates it
 * after showSeconds.
 */
#include "ui/hud_note.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/text.h"

namespace inkpass {

void HudNote::Show(const std::string& line) {
    if (text) {
        text->setText(line);
    }
    gameObject().setActive(true);
    // Drops the Hide still due from an earlier line, which would otherwise cut the new one short.
    cancelInvoke(&HudNote::Hide);
    invoke(&HudNote::Hide, showSeconds);
}

void HudNote::Hide() {
    gameObject().setActive(false);
}

std::string HudNote::Line() const {
    if (!gameObject().activeInHierarchy() || !text) {
        return {};
    }
    return text->text();
}

void registerHudNote(platform::ComponentRegistry& registry) {
    registry.add<HudNote>("HudNote")
        .field("text", &HudNote::text)
        .field("showSeconds", &HudNote::showSeconds);
}

} // namespace inkpass
