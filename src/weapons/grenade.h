#pragma once
// The throwable of a throw weapon: a fuse. A fixed time after its first frame it
// explodes, damaging every health component and pushing every body within its radius,
// spawns its explosion effect and removes itself. A target with several colliders in
// the sphere is damaged once per collider, and only components on the colliders' own
// objects are reached (not a health component on their root).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace Halberd {

class Grenade : public engine::Component {
public:
    float radius = 0;
    float power = 0;
    int damage = 0;
    engine::Ref<engine::GameObject> effect;  // template spawned at the blast
    float time = 0;                          // fuse, from the grenade's first frame

    // --- properties ---------------------------------------------------------------------------
    float Radius() const { return radius; }
    void SetRadius(float v) { radius = v; }
    float Power() const { return power; }
    void SetPower(float v) { power = v; }
    int Damage() const { return damage; }
    void SetDamage(int v) { damage = v; }
    engine::GameObject* Effect() const { return effect.get(); }
    void SetEffect(engine::GameObject* v) { effect = v; }
    float Time() const { return time; }
    void SetTime(float v) { time = v; }

    void OnStart() override;
    virtual engine::Routine Explosion(float fuse);

    static void Register(engine::TypeRegistry& r);

private:
    std::vector<engine::Collider*> inBlast_;
};

}  // namespace Halberd
