#pragma once
// SDL's key symbols in the touch-controls layer's key codes.

#include "platform/devices/key_code.h"

namespace engine {

// KeyCode::None for keys the game has no name for.
KeyCode KeyCodeFromSdl(int sdlKeycode);

}  // namespace engine
