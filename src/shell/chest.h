#pragma once
// The reward chest of the menu: ready when `msToWait` has passed on the device clock
// since it was last opened (the saved moment carries the wait across restarts), with
// an energy refill 0.2 s after it becomes ready.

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

class Chest : public engine::Component {
public:
    float msToWait = 5000;  // milliseconds between two openings
    engine::Ref<engine::Text> chestTimer;
    engine::Ref<engine::Button> ChestButton;  // the button on the chest's own object
    std::uint64_t lastChestOpen = 0;          // ticks; mirror of "LastChestOpen"
    engine::Ref<engine::GameObject> Panel;    // reward panel
    engine::Ref<U2> u2;
    engine::Event<> TimerEvent;  // declared; not fired

    void ChestClick();
    void CloseBtn();
    bool ISChestReady();
    void DelayHealth();

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    std::uint64_t Now();  // the device clock, in ticks
};
