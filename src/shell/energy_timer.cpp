/*
 * Runs a countdown that exists only between a press of RefillBtn and the end of the wait.
 * energyRefill is the switch: RefillBtn sets it and stamps the start, and OnUpdate works only
 * while it is set, firing the event and clearing it at the end.
 */
#include "shell/energy_timer.h"

#include "game/save_keys.h"
#include "platform/core/device_clock.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "shell/countdown_label.h"
#include "shell/u2.h"

std::uint64_t EnergyTimer::Now() { return static_cast<std::uint64_t>(engine::DeviceClock::Of(runtime()).NowTicks()); }

void EnergyTimer::OnStart() {
    energyRefill = false;
    // Loaded for display only: with energyRefill off, nothing measures from it until RefillBtn
    // overwrites it.
    lastChestOpen = SaveKeys::GetTimestamp(prefs(), SaveKeys::LastEnergyBar);
}

void EnergyTimer::RefillBtn() {
    if (Panel) Panel->SetActive(true);
    energyRefill = true;
    // A press during a running countdown moves the start to now, so the full wait begins again.
    lastChestOpen = SaveKeys::StampNow(prefs(), SaveKeys::LastEnergyBar, engine::DeviceClock::Of(runtime()));
}

void EnergyTimer::CloseBtn() {
    if (Panel) Panel->SetActive(false);
}

void EnergyTimer::OnUpdate() {
    if (!energyRefill) return;
    const float remaining = CountdownLabel::Remaining(Now(), lastChestOpen, msToWait);
    if (remaining <= 0) {
        TimerEvent.Invoke();
        energyRefill = false;
    }
    // Also reached in the frame that ends the wait, so the label finishes at zero instead of
    // keeping its last value.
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
