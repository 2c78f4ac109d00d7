#pragma once
// The menu's energy bar: shows the game manager's energy, refills it when it is empty
// (the chest's refill step), adds the energy video's 20, and stores it when it goes.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

class U2 : public engine::Component {
public:
    engine::Ref<engine::Image> HealthPanel;  // the filled bar
    float Health = 0;                        // local copy of the energy

    void HealthUpdate();  // to 100 when exactly 0
    // The energy video's reward, as the level bar's: +20 while below 100 (90 gives 110).
    // Kept at once, so a reward is never lost to a quit from the menu.
    void HealthUpBar();
    void SaveData();
    void Exit();

    void OnStart() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowHealth();
    bool started_ = false;
};
