/*
 * Sets a flag on the game manager, if there is one, and removes the ad banner; the scene change
 * itself is not made here.
 */
#include "shell/scene_script.h"

#include "game/ad_hooks.h"
#include "game/game_manager.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void SceneScript::SceneChange_toGunSelection() {
    if (auto* manager = GameManager::Instance()) manager->GunSelect_Shift = true;
    AdHooks::Of(runtime()).DestroyBanner();
}

void SceneScript::Register(engine::TypeRegistry& r) {
    r.Component<SceneScript>("SceneScript")
        .Operation("SceneChange_toGunSelection", &SceneScript::SceneChange_toGunSelection);
}
