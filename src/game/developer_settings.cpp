/*
 * Keeps the shortcuts switch in a service of the runtime and offers it to scripts as a static
 * property, whose getter and setter look up the current runtime.
 */
#include "game/developer_settings.h"

#include <stdexcept>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

engine::Runtime& Running() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Script access passes no runtime, so a read or write while none is current throws instead of
    // falling back to off.
    if (!runtime) throw std::logic_error("no engine runtime is running");
    return *runtime;
}

}  // namespace

DeveloperSettings& DeveloperSettings::Of(engine::Runtime& runtime) {
    return runtime.GetOrAddService<DeveloperSettings>();
}

bool DeveloperSettings::CurrentShortcuts() { return Of(Running()).shortcuts; }

void DeveloperSettings::SetCurrentShortcuts(bool on) { Of(Running()).shortcuts = on; }

void DeveloperSettings::Register(engine::TypeRegistry& r) {
    r.Static<DeveloperSettings>("DeveloperSettings")
        .StaticProperty("shortcuts", &DeveloperSettings::CurrentShortcuts, &DeveloperSettings::SetCurrentShortcuts);
}
