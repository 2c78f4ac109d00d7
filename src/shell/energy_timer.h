#pragma once
// The energy-refill countdown: started by its button, it counts `msToWait` down on the
// device clock and fires its event once when the wait is over. A countdown running
// when the scene unloads does not resume.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}
class U2;

class EnergyTimer : public engine::Component {
public:
    float msToWait = 5000;
    engine::Ref<engine::Text> energyTimer;
    std::uint64_t lastChestOpen = 0;  // ticks; mirror of "LastEnergyBar"
    engine::Ref<engine::GameObject> Panel;
    engine::Event<> TimerEvent;               // fired when the countdown ends
    bool energyRefill = false;                // the countdown is running
    engine::Ref<engine::Button> ChestButton;  // declared; unused
    engine::Ref<U2> u2;                       // declared; unused

    void RefillBtn();
    void CloseBtn();

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    std::uint64_t Now();  // the device clock, in ticks
};
