/*
 * Translates SDL events into calls on Input's queue, flipping positions from SDL's top-left origin
 * to a bottom-left one. The event handler also records where fingers are down in a map private to
 * these functions, and the per-frame sweep compares that map with SDL's own finger list to cancel
 * touches whose lift was not seen. Text fields and the clipboard work the other way round:
 * installed callbacks let them call into SDL. The map has no lock, so handling and sweeping belong
 * on one thread.
 */
#include "platform/input/sdl_input.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/ui/text_input.h"

#include <SDL.h>

#include <map>
#include <string>

namespace platform {

namespace {

/// SDL's window pixels (origin top left) to ours (origin bottom left).
Vector2 fromWindow(float x, float y) {
    // Only y changes: in a window 720 high, SDL's y of 700 becomes 20.
    return Vector2{x, static_cast<float>(Screen::height()) - y};
}

// Gives -1 for a button with no Input counterpart, such as a side button; handle() then drops both
// its press and its release.
int buttonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return Input::kMouseLeft;
    case SDL_BUTTON_RIGHT:
        return Input::kMouseRight;
    case SDL_BUTTON_MIDDLE:
        return Input::kMouseMiddle;
    default:
        return -1;
    }
}

/// Fingers that went down through SDL and have not lifted, with where they were last.
std::map<SDL_FingerID, Vector2>& fingers() {
    // Built on first use and kept for the whole run, so entries last from one event to the next.
    static std::map<SDL_FingerID, Vector2> down;
    return down;
}

// Asks SDL for its live state, searching the fingers of each touch device in turn; a null finger
// is passed over.
bool sdlReports(SDL_FingerID id) {
    for (int d = 0; d < SDL_GetNumTouchDevices(); ++d) {
        const SDL_TouchID device = SDL_GetTouchDevice(d);
        for (int f = 0; f < SDL_GetNumTouchFingers(device); ++f) {
            const SDL_Finger* finger = SDL_GetTouchFinger(device, f);
            if (finger != nullptr && finger->id == id) {
                return true;
            }
        }
    }
    return false;
}

KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_AC_HOME:
        return KeyCode::Home;
    default:
        // The cast has no range check, so a key KeyCode has no name for still passes through as
        // its number.
        return static_cast<KeyCode>(key); // KeyCode numbers keys as SDL does
    }
}

} // namespace

void SdlInput::installTextInput() {
    // SDL turns text input on with its video; a field turns it on when it takes the focus, so
    // no IME sits over the game meanwhile.
    SDL_StopTextInput();
    TextInput::setBackend([](bool on, const Rect& where) {
        if (!on) {
            SDL_StopTextInput();
            return;
        }
        // SDL wants the rect in window coordinates from the top left.
        SDL_Rect rect{static_cast<int>(where.x),
                      static_cast<int>(static_cast<float>(Screen::height()) - where.yMax()),
                      static_cast<int>(where.width), static_cast<int>(where.height)};
        // The rect goes in before text input starts, so the IME can place itself by the field. Its
        // top is the field's upper edge flipped: with a height of 720 and yMax of 140, that is
        // 580.
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    });
    Clipboard::setBackend({[] {
                               std::string text;
                               // SDL allocates this string and the caller must free it, hence the
                               // copy first. A null result leaves the text empty.
                               if (char* got = SDL_GetClipboardText()) {
                                   text = got;
                                   SDL_free(got);
                               }
                               return text;
                           },
                           [](const std::string& text) {
                               if (SDL_SetClipboardText(text.c_str()) != 0) {
                                   Debug::logWarning(std::string("input: the clipboard refused the "
                                                                 "text: ") +
                                                     SDL_GetError());
                               }
                           }});
}

// The installed callbacks call SDL, so they have to be replaced while it is still running.
void SdlInput::uninstallTextInput() {
    TextInput::setBackend({});
    Clipboard::setBackend({});
}

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        Input::queueMouseMove(
            fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = buttonIndex(event.button.button);
        if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
            return false;
        }
        Input::queueMouseButton(
            button, event.type == SDL_MOUSEBUTTONDOWN,
            fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        // preciseY keeps the fractions of a notch that smooth-scrolling devices send.
        Input::queueMouseWheel(event.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const Vector2 at = fromWindow(event.tfinger.x * static_cast<float>(Screen::width()),
                                      event.tfinger.y * static_cast<float>(Screen::height()));
        const TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                 : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                  : TouchPhase::Ended;
        Input::queueTouch(static_cast<std::int64_t>(event.tfinger.fingerId), phase, at);
        // A lifted finger leaves the map at once, or the next sweep would cancel a touch that has
        // already ended. A down or a move stores the latest position, which a later cancel reuses.
        if (phase == TouchPhase::Ended) {
            fingers().erase(event.tfinger.fingerId);
        } else {
            fingers()[event.tfinger.fingerId] = at;
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = keyOf(event.key.keysym.sym);
        if (key == KeyCode::None) {
            return false;
        }
        if (event.key.repeat != 0) {
            if (event.type == SDL_KEYDOWN && TextInput::active()) {
                Input::queueKeyRepeat(key); // a held Backspace keeps erasing
                return true;
            }
            return false; // not a new press
        }
        Input::queueKey(key, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_TEXTINPUT:
        Input::queueText(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        // This is the IME's unfinished text with its cursor start; the committed text arrives as
        // SDL_TEXTINPUT.
        Input::queueComposition(event.edit.text, event.edit.start);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            Input::queueMouseLeave();
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Input::queueReleaseAll(); // no lift will come to a window without focus
            // With the map emptied, the next sweep queues no cancels for these fingers.
            fingers().clear();
            return true;
        }
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        Input::queueReleaseAll();
        fingers().clear();
        return true;
    default:
        return false;
    }
}

void SdlInput::releaseVanishedFingers() {
    auto& down = fingers();
    for (auto it = down.begin(); it != down.end();) {
        if (sdlReports(it->first)) {
            ++it;
        } else {
            // SDL no longer has this finger, so the cancel carries its last recorded position,
            // under the same id cast that handle() used.
            Input::queueTouch(static_cast<std::int64_t>(it->first), TouchPhase::Canceled,
                              it->second);
            it = down.erase(it);
        }
    }
}

} // namespace platform
