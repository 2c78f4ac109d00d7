/*
 * Decides at level start whether to bring up the rate prompt, and handles its button. OnStart
 * checks the level and the RateUs flag, a routine shows the panel after a wait, and the button
 * opens the store page and sets the flag that OnStart tests.
 */
#include "game/rate_script.h"

#include "game/game_settings.h"
#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void RateScript::OnStart() {
    // An absent LevelID reads as 0, which PromptLevel turns down.
    const int level = SaveKeys::GetInt(prefs(), SaveKeys::LevelID);
    if (PromptLevel(level) && SaveKeys::GetInt(prefs(), SaveKeys::RateUs) == 0) StartRoutine(ShowPrompt());
}

engine::Routine RateScript::ShowPrompt() {
    co_await engine::WaitForSeconds(1);
    if (rateusPanel) rateusPanel->SetActive(true);
}

void RateScript::PressRateBtn() {
    runtime().application().OpenURL(GameSettings::Of(runtime()).storePage);
    SaveKeys::SetInt(prefs(), SaveKeys::RateUs, 1);
}

void RateScript::Register(engine::TypeRegistry& r) {
    r.Component<RateScript>("RateScript")
        .Field("rateusPanel", &RateScript::rateusPanel)
        .Field("TimeOut", &RateScript::TimeOut)
        .Field("OutOfAmmo", &RateScript::OutOfAmmo)
        .Field("LoadingAds", &RateScript::LoadingAds)
        .Operation("PressRateBtn", &RateScript::PressRateBtn);
}
