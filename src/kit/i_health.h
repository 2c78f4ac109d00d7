#pragma once
// Everything that can be damaged: the player's health and the soldiers'. Ray attacks
// damage the one on the root of what they hit; bullets, grenades and melee weapons the
// one on the object they touch. Found through GetComponent<IHealth>() and kept as
// Ref<IHealth>, so implementers are components.

namespace Halberd {

class IHealth {
public:
    virtual ~IHealth() = default;

    virtual int Health() const = 0;
    virtual void SetHealth(int value) = 0;
    virtual int MaxHealth() const = 0;
    virtual void SetMaxHealth(int value) = 0;
    // True while Health is above 0.
    virtual bool IsAlive() const = 0;
    // Subtracts `damage` as it comes: no floor, no clamp.
    virtual void TakeDamage(int damage) = 0;
};

}  // namespace Halberd
