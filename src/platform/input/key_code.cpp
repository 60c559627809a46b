/*
 * Converts between key names and key codes through SDL's name tables, folding the phone's Back and
 * Home keys into Escape and Home.
 */
#include "platform/input/key_code.h"

#include <SDL.h>

namespace platform {

// Both functions cast between the two enums without a table, so the build stops if the numbers
// differ.
static_assert(static_cast<SDL_Keycode>(KeyCode::Escape) == SDLK_ESCAPE);
static_assert(static_cast<SDL_Keycode>(KeyCode::Home) == SDLK_HOME);
static_assert(static_cast<SDL_Keycode>(KeyCode::F1) == SDLK_F1);
static_assert(static_cast<SDL_Keycode>(KeyCode::F12) == SDLK_F12);

KeyCode keyFromName(std::string_view name) {
    if (name == "Back") {
        return KeyCode::Escape;
    }
    // SDL reads up to a terminating null, which a string_view need not have.
    const std::string text(name);
    // SDL's name tables need no initialised video or events.
    switch (const SDL_Keycode key = SDL_GetKeyFromName(text.c_str())) {
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_AC_HOME:
        return KeyCode::Home;
    default:
        // SDL's unknown key is 0, which becomes None.
        return static_cast<KeyCode>(key);
    }
}

std::string keyName(KeyCode key) {
    if (key == KeyCode::None) {
        return {};
    }
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

} // namespace platform
