#pragma once
// The level's energy bar: entering the level spends 10 energy (none at 0), a watched
// energy video adds 20 while below 100, and leaving the level stores the energy.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

class U1 : public engine::Component {
public:
    engine::Ref<engine::Image> HealthPanel;
    float Health = 0;

    void HealthUpBar();  // the energy video's reward

    void OnStart() override;
    void OnDisable() override;

    static void Register(engine::TypeRegistry& r);

private:
    void ShowHealth();
    bool started_ = false;
};
