#pragma once
// A soldier's health. It only keeps the number: the soldier's behaviour watches it and
// handles the death; the scene value of `health` is the starting health.

#include "kit/i_health.h"
#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd::AI {

class AIHealth : public engine::Component, public IHealth {
public:
    int health = 0;
    int maxHealth = 0;

    int Health() const override { return health; }
    void SetHealth(int value) override { health = value; }
    int MaxHealth() const override { return maxHealth; }
    void SetMaxHealth(int value) override { maxHealth = value; }
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int damage) override { health -= damage; }

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd::AI
