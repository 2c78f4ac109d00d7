#pragma once
// A slider-driven health bar with one health figure shared by every bar in the game.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"

namespace engine {
class TypeRegistry;
}

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    static inline int maxHealth = 100;
    static inline int currentHealth = 100;

    void SetMaxHealth(int Health);
    void SetHealth(int Health);
    void TakeDamaging(int damage);

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
