/*
 * Being enabled compares the current energy with the cost of a level and may launch the popup; the
 * popup's video control then raises the energy bar.
 */
#include "shell/refill_offer.h"

#include "game/ad_hooks.h"
#include "game/game_manager.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/pop_up_script.h"
#include "shell/u1.h"
#include "shell/u2.h"

float RefillOffer::Energy() const {
    if (const U2* menu = runtime().FindObjectOfType<U2>(true)) return menu->Health;
    if (const U1* level = runtime().FindObjectOfType<U1>(true)) return level->Health;
    const GameManager* manager = GameManager::Instance();
    // With neither a bar nor a manager, energy counts as 100, so no offer is made.
    return manager ? manager->Health : 100;
}

void RefillOffer::OnEnable() {
    // An energy of exactly 10 still pays for a level and brings no popup; 9.5 does.
    if (popups && Energy() < kLevelCost) popups->RefillHealthShowPopup();
}

void RefillOffer::Watch() {
    AdHooks::Of(runtime()).ShowRewardedVideo();
    // Searches in the same order as Energy(), so the bar raised is the one that was read.
    if (U2* menu = runtime().FindObjectOfType<U2>(true))
        menu->HealthUpBar();
    else if (U1* level = runtime().FindObjectOfType<U1>(true))
        level->HealthUpBar();
}

void RefillOffer::Register(engine::TypeRegistry& r) {
    r.Component<RefillOffer>("RefillOffer")
        .Field("popups", &RefillOffer::popups)
        .ReadOnly("Energy", &RefillOffer::Energy)
        .Operation("Watch", &RefillOffer::Watch);
}
