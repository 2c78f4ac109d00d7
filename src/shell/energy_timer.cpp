#include "shell/energy_timer.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/countdown_label.h"
#include "shell/save_keys.h"
#include "shell/tick_clock.h"
#include "shell/u2.h"

void EnergyTimer::OnStart() {
    energyRefill = false;
    lastChestOpen = TickClock::Parse(prefs().GetString(SaveKeys::LastEnergyBar.name));
}

void EnergyTimer::RefillBtn() {
    if (Panel) Panel->SetActive(true);
    energyRefill = true;
    lastChestOpen = TickClock::Now(runtime());
    prefs().SetString(SaveKeys::LastEnergyBar.name, TickClock::Format(lastChestOpen));
}

void EnergyTimer::CloseBtn() {
    if (Panel) Panel->SetActive(false);
}

void EnergyTimer::OnUpdate() {
    if (!energyRefill) return;
    const float remaining = CountdownLabel::Remaining(TickClock::Now(runtime()), lastChestOpen, msToWait);
    if (remaining <= 0) {
        TimerEvent.Invoke();
        energyRefill = false;
    }
    if (energyTimer) CountdownLabel::Format(remaining, energyTimer->text);
}

void EnergyTimer::Register(engine::TypeRegistry& r) {
    r.Component<EnergyTimer>("EnergyTimer")
        .Field("msToWait", &EnergyTimer::msToWait)
        .Field("energyTimer", &EnergyTimer::energyTimer)
        .Field("Panel", &EnergyTimer::Panel)
        .Field("TimerEvent", &EnergyTimer::TimerEvent)
        .Field("ChestButton", &EnergyTimer::ChestButton)
        .Field("u2", &EnergyTimer::u2)
        .ReadOnly("energyRefill", &EnergyTimer::energyRefill)
        .ReadOnly("lastChestOpen", &EnergyTimer::lastChestOpen)
        .Operation("RefillBtn", &EnergyTimer::RefillBtn)
        .Operation("CloseBtn", &EnergyTimer::CloseBtn);
}
