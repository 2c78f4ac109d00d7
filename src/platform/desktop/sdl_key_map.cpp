/*
 * Translates an SDL keycode into the engine's KeyCode without keeping any state: ASCII values pass
 * straight through, two consecutive runs are shifted by an offset, and the remaining keys go
 * through a switch that ends in None.
 */
#include "platform/desktop/sdl_key_map.h"

#include <SDL2/SDL_keycode.h>

namespace engine {

KeyCode KeyCodeFromSdl(int key) {
    // Printable keys and the few control characters share their codes with ours.
    if (key >= 0 && key <= 127) {
        // KeyCode has a fixed underlying type of int, so casting a number that is no member is
        // well defined and can be checked afterwards.
        const auto code = static_cast<KeyCode>(key);
        // An empty name marks a gap in the table: 97 gives A, but 65 has no entry and becomes
        // None.
        return KeyCodeName(code).empty() ? KeyCode::None : code;
    }
    // Relies on F1 to F12 being consecutive in both numberings: F5 is 4 past F1, so 282 + 4 = 286.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key) {
        // Keypad 0 stays out of the range above because SDL numbers it after keypad 9; the offset
        // of 9 would give 257 + 9 = 266, KeypadPeriod.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_LGUI: return KeyCode::LeftWindows;
        case SDLK_RGUI: return KeyCode::RightWindows;
        case SDLK_MODE: return KeyCode::AltGr;
        case SDLK_HELP: return KeyCode::Help;
        case SDLK_PRINTSCREEN: return KeyCode::Print;
        case SDLK_SYSREQ: return KeyCode::SysReq;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_MENU: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

}  // namespace engine
