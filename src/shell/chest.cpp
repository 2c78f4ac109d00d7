/*
 * Compares the device clock with the saved moment of the last opening and keeps the button
 * disabled until the wait is over. The button's interactable flag doubles as the state: while it
 * is off OnUpdate polls ISChestReady, and a click turns it off again and restarts the wait.
 */
#include "shell/chest.h"

#include "game/save_keys.h"
#include "platform/core/device_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/countdown_label.h"
#include "shell/u2.h"

std::uint64_t Chest::Now() { return static_cast<std::uint64_t>(engine::DeviceClock::Of(runtime()).NowTicks()); }

// More than a query: each call that returns true also schedules a refill through DelayHealth, so
// OnUpdate stops asking once the button is enabled.
bool Chest::ISChestReady() {
    // Exactly 0 seconds left still counts as waiting; only a negative remainder is ready.
    if (CountdownLabel::Remaining(Now(), lastChestOpen, msToWait) >= 0) return false;
    if (chestTimer) chestTimer->text = "Refill!";
    CallLater(0.2f, [this] { DelayHealth(); });
    return true;
}

void Chest::OnStart() {
    ChestButton = gameObject().GetComponent<engine::Button>();
    lastChestOpen = SaveKeys::GetTimestamp(prefs(), SaveKeys::LastChestOpen);
    if (!ISChestReady() && ChestButton) ChestButton->interactable = false;
}

void Chest::OnUpdate() {
    if (!ChestButton || ChestButton->interactable) return;
    if (ISChestReady()) {
        ChestButton->interactable = true;
        return;
    }
    if (chestTimer) CountdownLabel::Format(CountdownLabel::Remaining(Now(), lastChestOpen, msToWait), chestTimer->text);
}

void Chest::ChestClick() {
    if (Panel) Panel->SetActive(true);
    // Stamps the saved value and the member together, so the running countdown and one after a
    // restart measure from the same moment.
    lastChestOpen = SaveKeys::StampNow(prefs(), SaveKeys::LastChestOpen, engine::DeviceClock::Of(runtime()));
    if (ChestButton) ChestButton->interactable = false;
}

void Chest::CloseBtn() {
    if (Panel) Panel->SetActive(false);
}

void Chest::DelayHealth() {
    if (u2) u2->HealthUpdate();
}

void Chest::Register(engine::TypeRegistry& r) {
    r.Component<Chest>("Chest")
        .Field("msToWait", &Chest::msToWait)
        .Field("chestTimer", &Chest::chestTimer)
        .Field("Panel", &Chest::Panel)
        .Field("u2", &Chest::u2)
        .Field("TimerEvent", &Chest::TimerEvent)
        .ReadOnly("lastChestOpen", &Chest::lastChestOpen)
        .Operation("ChestClick", &Chest::ChestClick)
        .Operation("CloseBtn", &Chest::CloseBtn)
        .Operation("ISChestReady", &Chest::ISChestReady)
        .Operation("DelayHealth", &Chest::DelayHealth);
}
