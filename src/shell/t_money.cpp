/*
 * Holds the balance in memory from the start on and writes it to the store after each change. Both
 * SetMoney and ChangeMoney end in the same addition, which also refreshes the text, while GetMoney
 * reads the field and not the store.
 */
#include "shell/t_money.h"

#include <string>

#include "game/developer_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void T_Money::OnStart() {
    // Looked up on the wallet's own object; without a source there, PlayAudio stays silent.
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    totalMoney = prefs().GetInt(totalMoneyKey);
    UpdateDisplay();
}

void T_Money::OnUpdate() {
    // Developer shortcuts: with a keyboard attached, a stray key must not wipe a save.
    if (!DeveloperSettings::Of(runtime()).shortcuts) return;
    const auto& keys = runtime().devices();
    if (keys.GetKeyDown(engine::KeyCode::H)) prefs().DeleteAll();
    // The shown balance keeps its value until the wallet next starts.
    if (keys.GetKeyDown(engine::KeyCode::E)) prefs().SetInt(totalMoneyKey, prefs().GetInt(totalMoneyKey) + 10000);
}

void T_Money::SetMoney(int value) { ChangeMoney(value); }

// The stored value is replaced by the total in memory, so an amount written to the key from
// elsewhere after the start is not counted. There is no lower limit here: buyers compare the price
// with GetMoney first.
void T_Money::ChangeMoney(int value) {
    totalMoney += value;
    UpdateDisplay();
    prefs().SetInt(totalMoneyKey, totalMoney);
}

void T_Money::UpdateDisplay() {
    if (!totalMoneyText) return;
    totalMoneyText->text = std::to_string(totalMoney) + " $";
}

void T_Money::PlayAudio(int id) {
    if (!audioSource) return;
    // 0 picks the purchase sound and any other number the error sound.
    const auto& clip = id != 0 ? errorClip : buyClip;
    if (clip) audioSource->PlayOneShot(clip);
}

void T_Money::Register(engine::TypeRegistry& r) {
    r.Component<T_Money>("T_Money")
        .Field("totalMoney", &T_Money::totalMoney)
        .Field("totalMoneyKey", &T_Money::totalMoneyKey)
        .Field("totalMoneyText", &T_Money::totalMoneyText)
        .Field("buyClip", &T_Money::buyClip)
        .Field("errorClip", &T_Money::errorClip)
        .Field("showOfferWindow", &T_Money::showOfferWindow)
        .Operation("GetMoney", &T_Money::GetMoney)
        .Operation("SetMoney", &T_Money::SetMoney)
        .Operation("ChangeMoney", &T_Money::ChangeMoney)
        .Operation("UpdateDisplay", &T_Money::UpdateDisplay)
        .Operation("PlayAudio", &T_Money::PlayAudio);
}
