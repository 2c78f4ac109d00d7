#include "shell/chest.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/countdown_label.h"
#include "shell/save_keys.h"
#include "shell/tick_clock.h"
#include "shell/u2.h"

bool Chest::ISChestReady() {
    if (CountdownLabel::Remaining(TickClock::Now(runtime()), lastChestOpen, msToWait) >= 0) return false;
    if (chestTimer) chestTimer->text = "Refill!";
    CallLater(0.2f, [this] { DelayHealth(); });
    return true;
}

void Chest::OnStart() {
    ChestButton = gameObject().GetComponent<engine::Button>();
    lastChestOpen = TickClock::Parse(prefs().GetString(SaveKeys::LastChestOpen.name));
    if (!ISChestReady() && ChestButton) ChestButton->interactable = false;
}

void Chest::OnUpdate() {
    if (!ChestButton || ChestButton->interactable) return;
    if (ISChestReady()) {
        ChestButton->interactable = true;
        return;
    }
    if (chestTimer)
        CountdownLabel::Format(CountdownLabel::Remaining(TickClock::Now(runtime()), lastChestOpen, msToWait),
                               chestTimer->text);
}

void Chest::ChestClick() {
    if (Panel) Panel->SetActive(true);
    lastChestOpen = TickClock::Now(runtime());
    prefs().SetString(SaveKeys::LastChestOpen.name, TickClock::Format(lastChestOpen));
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
