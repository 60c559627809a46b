#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// A keyboard key, numbered as SDL numbers its keys: a key that types a character is that
/// (lower-case) character, the others are SDL's scancode with bit 30 set. Any such number is a
/// KeyCode; the game's own keys have names. Escape is also the phone's Back key, Home its Home
/// key.
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Delete = 127,
    A = 'a',
    C = 'c',
    V = 'v',
    X = 'x',
    KeypadEnter = 0x40000058,
    Right = 0x4000004F,
    Left = 0x40000050,
    End = 0x4000004D,
    LeftControl = 0x400000E0,
    LeftShift = 0x400000E1,
    LeftGui = 0x400000E3, // the Command key on a Mac
    RightControl = 0x400000E4,
    RightShift = 0x400000E5,
    RightGui = 0x400000E7,
    Home = 0x4000004A,
    F1 = 0x4000003A,
    F2 = 0x4000003B,
    F3 = 0x4000003C,
    F4 = 0x4000003D,
    F5 = 0x4000003E,
    F6 = 0x4000003F,
    F7 = 0x40000040,
    F8 = 0x40000041,
    F9 = 0x40000042,
    F10 = 0x40000043,
    F11 = 0x40000044,
    F12 = 0x40000045,
};

/// The key of an SDL key name ("Escape", "F12", "A", "Space", "Left", …, matched without
/// regard to case); "Back" and "AC Back" are Escape, "AC Home" is Home. None for a name of no
/// key.
[[nodiscard]] KeyCode keyFromName(std::string_view name);
/// SDL's name of the key ("F12", "A"); empty for None.
[[nodiscard]] std::string keyName(KeyCode key);

} // namespace platform
