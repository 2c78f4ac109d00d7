#pragma once
// The menu's energy bar: shows the game manager's energy, refills it when it is empty
// (the chest's refill step), and stores it when it goes.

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
    void SaveData();
    void Exit();

    void OnStart() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowHealth();
    bool started_ = false;
};
