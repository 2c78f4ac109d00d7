#include "game/developer_settings.h"

#include <stdexcept>

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

namespace {

engine::Runtime& Running() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) throw std::logic_error("no engine runtime is running");
    return *runtime;
}

}  // namespace

bool DeveloperSettings::ShortcutsOn(const engine::Runtime& runtime) {
    const auto* settings = runtime.GetService<DeveloperSettings>();
    return settings && settings->shortcuts;
}

void DeveloperSettings::SetShortcuts(engine::Runtime& runtime, bool on) {
    runtime.GetOrAddService<DeveloperSettings>().shortcuts = on;
}

bool DeveloperSettings::CurrentShortcuts() { return ShortcutsOn(Running()); }

void DeveloperSettings::SetCurrentShortcuts(bool on) { SetShortcuts(Running(), on); }

void DeveloperSettings::Register(engine::TypeRegistry& r) {
    r.Static<DeveloperSettings>("DeveloperSettings")
        .StaticProperty("shortcuts", &DeveloperSettings::CurrentShortcuts, &DeveloperSettings::SetCurrentShortcuts);
}
