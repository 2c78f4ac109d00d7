#pragma once
// A stand-alone health bar for a damageable prop: shows once damaged, removes its
// object at no health. Nothing in the game's own code damages it; scenes do.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"

namespace engine {
class TypeRegistry;
}

class EnemyHealth : public engine::Component {
public:
    float health = 0;
    float maxHealth = 0;
    engine::Ref<engine::GameObject> healthBarUI;
    engine::Ref<engine::Slider> slider;

    float CalculateHealth() const { return health / maxHealth; }

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
