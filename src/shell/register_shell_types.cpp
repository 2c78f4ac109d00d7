#include "shell/register_shell_types.h"

#include "shell/developer_settings.h"
#include "shell/flag_store.h"
#include "shell/main_utility.h"
#include "shell/player_pref_reset.h"

void RegisterShellTypes(engine::TypeRegistry& registry) {
    FlagStore::Register(registry);
    DeveloperSettings::Register(registry);
    MainUtility::Register(registry);
    PlayerPrefReset::Register(registry);
}
