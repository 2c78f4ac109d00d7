/*
 * Keeps one manager alive across scene loads and brings its energy in line with the store.
 * OnCreate settles which instance survives; the survivor then loads the saved energy, and its
 * OnStart starts messaging.
 */
#include "game/game_manager.h"

#include "game/ad_hooks.h"
#include "game/save_keys.h"
#include "game/scene_flow.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"

void GameManager::OnCreate() {
    Pause1 = false;
    // A later copy returns before it can replace Ginstance or load the energy.
    if (Ginstance && Ginstance.get() != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    Ginstance = this;
    runtime().KeepAcrossLoads(gameObject());
    SceneFlow::Of(runtime());
    CheckValue();
}

void GameManager::OnStart() {
    // Keeps a duplicate from starting messaging a second time.
    if (Ginstance.get() == this) AdHooks::Of(runtime()).StartMessaging();
}

void GameManager::CheckValue() {
    auto& store = prefs();
    // Written only while the key is absent, so a saved 40 is kept and then replaces the default
    // 100 in Health.
    if (!store.HasKey(SaveKeys::HealthBar.name)) store.SetFloat(SaveKeys::HealthBar.name, Health);
    store.Flush();
    Health = store.GetFloat(SaveKeys::HealthBar.name);
}

void GameManager::Register(engine::TypeRegistry& r) {
    r.Component<GameManager>("GameManager")
        .Field("Health", &GameManager::Health)
        .Field("FillVal", &GameManager::FillVal)
        .Field("GunSelect_Shift", &GameManager::GunSelect_Shift)
        .Field("Pause1", &GameManager::Pause1)
        .Operation("CheckValue", &GameManager::CheckValue);
}
