/*
 * Clicks the configured button once at start if the game manager exists and its GunSelect_Shift
 * flag is set; otherwise it does nothing.
 */
#include "shell/dump_script.h"

#include "game/game_manager.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void DumpScript::OnStart() {
    auto* manager = GameManager::Instance();
    if (!manager || !manager->GunSelect_Shift || !btn) return;
    btn->Click();
    log().Info("Enters", &gameObject());
}

void DumpScript::Register(engine::TypeRegistry& r) {
    r.Component<DumpScript>("DumpScript").Field("btn", &DumpScript::btn);
}
