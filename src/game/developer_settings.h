#pragma once
// Whether the developer keyboard shortcuts act (erase the store, add coins, drop the
// energy key). On the desktop the keyboard is the player's controller, so one stray
// key in the menu must not wipe a save: the shortcuts are off unless the game was
// started with them switched on (`--dev`, or a script setting `shortcuts`).
//
// The switch lives with the runtime, so every launch starts with it off.

#include "platform/core/service.h"

namespace engine {
class Runtime;
class TypeRegistry;
}  // namespace engine

class DeveloperSettings : public engine::Service {
public:
    bool shortcuts = false;

    // The switch of `runtime` (made, off, on first use).
    static DeveloperSettings& Of(engine::Runtime& runtime);
    // The switch of the running runtime, for scripts.
    static bool CurrentShortcuts();
    static void SetCurrentShortcuts(bool on);

    static void Register(engine::TypeRegistry& r);
};
