/*
 * Keeps booleans in the preferences as the integers 1 and 0. A missing key reads as false, and so
 * does any stored number other than 1.
 */
#include "shell/flag_store.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void FlagStore::SetBool(const std::string& key, bool state) {
    engine::Runtime::Current().prefs().SetInt(key, state ? 1 : 0);
}

bool FlagStore::GetBool(const std::string& key) { return engine::Runtime::Current().prefs().GetInt(key, 0) == 1; }

void FlagStore::Register(engine::TypeRegistry& r) {
    r.Static<FlagStore>("FlagStore")
        .StaticOperation("SetBool", &FlagStore::SetBool)
        .StaticOperation("GetBool", &FlagStore::GetBool);
}
