#pragma once

namespace platform {

/// Counts a change of the screen's layout (Screen::layoutGeneration); for Screen's setters.
void screenChanged();

} // namespace platform
