#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace platform {
class ComponentRegistry;
class Text;
} // namespace platform

namespace inkpass {

/// A short line on the HUD ("Purchase cancelled") that goes by itself after `showSeconds`; a
/// new line replaces the one shown and starts the time again. Its object is the note's box,
/// `text` the label inside it.
class HudNote final : public platform::Behaviour {
public:
    platform::Ref<platform::Text> text;
    float showSeconds = 2.5F;

    void Show(const std::string& line);
    void Hide();
    /// What the note says while it is shown, else "".
    [[nodiscard]] std::string Line() const;
};

/// Scene-file fields of HudNote: text, showSeconds.
void registerHudNote(platform::ComponentRegistry& registry);

} // namespace inkpass
