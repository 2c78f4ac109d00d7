/*
 * Writes and reads booleans as integers in the current runtime's prefs, and registers both
 * operations for scripts.
 */
#include "game/flag_store.h"

#include <stdexcept>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

engine::PrefsStore& Prefs() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Both operations come through here, so either one throws while no runtime is current.
    if (!runtime) throw std::logic_error("no engine runtime is running");
    return runtime->prefs();
}

}  // namespace

void FlagStore::SetBool(const std::string& key, bool state) { Prefs().SetInt(key, state ? 1 : 0); }

// An absent key takes the default 0, which fails the comparison.
bool FlagStore::GetBool(const std::string& key) { return Prefs().GetInt(key, 0) == 1; }

void FlagStore::Register(engine::TypeRegistry& r) {
    r.Static<FlagStore>("FlagStore")
        .StaticOperation("SetBool", &FlagStore::SetBool)
        .StaticOperation("GetBool", &FlagStore::GetBool);
}
