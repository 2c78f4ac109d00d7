#pragma once

#include <optional>
#include <span>
#include <string_view>

// Every key code the input layer knows, written once as (name, value) pairs so the
// enum, the name table and the list of all codes can never drift apart.
// Keyboard values use the classic desktop key numbering (printable keys are their
// ASCII codes); bindings saved in input configuration files store these numbers,
// so they must never change.

// clang-format off
// Twenty consecutive buttons named prefix0..prefix19 starting at base.
#define CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, prefix, base)                                            \
  KEY(prefix##0, (base) + 0) KEY(prefix##1, (base) + 1) KEY(prefix##2, (base) + 2)                 \
  KEY(prefix##3, (base) + 3) KEY(prefix##4, (base) + 4) KEY(prefix##5, (base) + 5)                 \
  KEY(prefix##6, (base) + 6) KEY(prefix##7, (base) + 7) KEY(prefix##8, (base) + 8)                 \
  KEY(prefix##9, (base) + 9) KEY(prefix##10, (base) + 10) KEY(prefix##11, (base) + 11)             \
  KEY(prefix##12, (base) + 12) KEY(prefix##13, (base) + 13) KEY(prefix##14, (base) + 14)           \
  KEY(prefix##15, (base) + 15) KEY(prefix##16, (base) + 16) KEY(prefix##17, (base) + 17)           \
  KEY(prefix##18, (base) + 18) KEY(prefix##19, (base) + 19)

// The macro parameter is KEY, not X: X is a key name here.
// Primary names, in ascending value order (checked at compile time in key_code.cpp).
#define CRYPTSHOT_KEY_CODES(KEY)                                                                   \
  KEY(None, 0)                                                                                     \
  KEY(Backspace, 8) KEY(Tab, 9) KEY(Clear, 12) KEY(Return, 13) KEY(Pause, 19) KEY(Escape, 27)      \
  KEY(Space, 32) KEY(Exclaim, 33) KEY(DoubleQuote, 34) KEY(Hash, 35) KEY(Dollar, 36) KEY(Percent, 37) \
  KEY(Ampersand, 38) KEY(Quote, 39) KEY(LeftParen, 40) KEY(RightParen, 41) KEY(Asterisk, 42)       \
  KEY(Plus, 43) KEY(Comma, 44) KEY(Minus, 45) KEY(Period, 46) KEY(Slash, 47)                       \
  KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50) KEY(Alpha3, 51) KEY(Alpha4, 52)                  \
  KEY(Alpha5, 53) KEY(Alpha6, 54) KEY(Alpha7, 55) KEY(Alpha8, 56) KEY(Alpha9, 57)                  \
  KEY(Colon, 58) KEY(Semicolon, 59) KEY(Less, 60) KEY(Equals, 61) KEY(Greater, 62) KEY(Question, 63) \
  KEY(At, 64)                                                                                      \
  KEY(LeftBracket, 91) KEY(Backslash, 92) KEY(RightBracket, 93) KEY(Caret, 94) KEY(Underscore, 95) \
  KEY(BackQuote, 96)                                                                               \
  KEY(A, 97) KEY(B, 98) KEY(C, 99) KEY(D, 100) KEY(E, 101) KEY(F, 102) KEY(G, 103) KEY(H, 104) KEY(I, 105) \
  KEY(J, 106) KEY(K, 107) KEY(L, 108) KEY(M, 109) KEY(N, 110) KEY(O, 111) KEY(P, 112) KEY(Q, 113)  \
  KEY(R, 114) KEY(S, 115) KEY(T, 116) KEY(U, 117) KEY(V, 118) KEY(W, 119) KEY(X, 120) KEY(Y, 121)  \
  KEY(Z, 122)                                                                                      \
  KEY(LeftCurlyBracket, 123) KEY(Pipe, 124) KEY(RightCurlyBracket, 125) KEY(Tilde, 126)            \
  KEY(Delete, 127)                                                                                 \
  KEY(Keypad0, 256) KEY(Keypad1, 257) KEY(Keypad2, 258) KEY(Keypad3, 259) KEY(Keypad4, 260)        \
  KEY(Keypad5, 261) KEY(Keypad6, 262) KEY(Keypad7, 263) KEY(Keypad8, 264) KEY(Keypad9, 265)        \
  KEY(KeypadPeriod, 266) KEY(KeypadDivide, 267) KEY(KeypadMultiply, 268) KEY(KeypadMinus, 269)     \
  KEY(KeypadPlus, 270) KEY(KeypadEnter, 271) KEY(KeypadEquals, 272)                                \
  KEY(UpArrow, 273) KEY(DownArrow, 274) KEY(RightArrow, 275) KEY(LeftArrow, 276) KEY(Insert, 277)  \
  KEY(Home, 278) KEY(End, 279) KEY(PageUp, 280) KEY(PageDown, 281)                                 \
  KEY(F1, 282) KEY(F2, 283) KEY(F3, 284) KEY(F4, 285) KEY(F5, 286) KEY(F6, 287) KEY(F7, 288) KEY(F8, 289) \
  KEY(F9, 290) KEY(F10, 291) KEY(F11, 292) KEY(F12, 293) KEY(F13, 294) KEY(F14, 295) KEY(F15, 296) \
  KEY(Numlock, 300) KEY(CapsLock, 301) KEY(ScrollLock, 302) KEY(RightShift, 303)                   \
  KEY(LeftShift, 304) KEY(RightControl, 305) KEY(LeftControl, 306) KEY(RightAlt, 307)              \
  KEY(LeftAlt, 308) KEY(RightCommand, 309) KEY(LeftCommand, 310) KEY(LeftWindows, 311)             \
  KEY(RightWindows, 312) KEY(AltGr, 313) KEY(Help, 315) KEY(Print, 316) KEY(SysReq, 317)           \
  KEY(Break, 318) KEY(Menu, 319)                                                                   \
  KEY(Mouse0, 323) KEY(Mouse1, 324) KEY(Mouse2, 325) KEY(Mouse3, 326) KEY(Mouse4, 327)             \
  KEY(Mouse5, 328) KEY(Mouse6, 329)                                                                \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, JoystickButton, 330)                                           \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick1Button, 350)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick2Button, 370)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick3Button, 390)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick4Button, 410)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick5Button, 430)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick6Button, 450)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick7Button, 470)                                          \
  CRYPTSHOT_KEY_CODE_BUTTONS20(KEY, Joystick8Button, 490)

// Second names for a value: accepted when parsing, never produced when printing.
#define CRYPTSHOT_KEY_CODE_ALIASES(KEY) KEY(RightApple, 309) KEY(LeftApple, 310)
// clang-format on

namespace engine {

enum class KeyCode : int {
#define CRYPTSHOT_KEY_CODE_ENUMERATOR(name, value) name = (value),
    CRYPTSHOT_KEY_CODES(CRYPTSHOT_KEY_CODE_ENUMERATOR) CRYPTSHOT_KEY_CODE_ALIASES(CRYPTSHOT_KEY_CODE_ENUMERATOR)
#undef CRYPTSHOT_KEY_CODE_ENUMERATOR
};

inline constexpr int kMaxKeyCode = 509;

// Member name ("LeftShift", "Joystick3Button7"); for an aliased value the primary
// name; "" for a value that is no member.
std::string_view KeyCodeName(KeyCode code) noexcept;

// Accepts primary names and aliases. With ignoreCase, "leftshift" finds LeftShift.
std::optional<KeyCode> KeyCodeFromName(std::string_view name, bool ignoreCase = false) noexcept;

// Every distinct member value in ascending order, None included.
std::span<const KeyCode> AllKeyCodes() noexcept;

// Button `button` (0..19) of joystick `joystick` (1..8), or of any joystick when
// `joystick` is 0. None when either is out of range.
constexpr KeyCode JoystickButton(int joystick, int button) noexcept {
    if (button < 0 || button >= 20 || joystick < 0 || joystick > 8) return KeyCode::None;
    if (joystick == 0) return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Joystick1Button0) + 20 * (joystick - 1) + button);
}

}  // namespace engine
