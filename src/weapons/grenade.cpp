/*
 * Runs the fuse as a routine: started in OnStart, it waits out the fuse time, then collects the
 * colliders in reach, spawns the effect, applies the blast and destroys the grenade, in that
 * order.
 */
#include "weapons/grenade.h"

#include "platform/core/runtime.h"
#include "platform/fx/particle_system.h"
#include "platform/scene_io/type_registry.h"
#include "weapons/blast.h"

namespace Halberd {

void Grenade::OnStart() { StartRoutine(Explosion(time)); }

engine::Routine Grenade::Explosion(float fuse) {
    co_await engine::WaitForSeconds(fuse);
    // Read after the wait, so the blast is centred where the grenade is by then, not where it was
    // at the start.
    const engine::Vector3 centre = transform().position();
    // Collected before the effect exists, so the effect never damages or pushes itself.
    CollectBlast(runtime(), centre, radius, inBlast_);
    if (effect) {
        engine::GameObject* copy = runtime().Instantiate(*effect, centre, engine::Quaternion::identity());
        if (copy)
            if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    ApplyBlast(inBlast_, centre, radius, power, damage);
    runtime().Destroy(&gameObject());
}

void Grenade::Register(engine::TypeRegistry& r) {
    r.Component<Grenade>("Halberd::Grenade")
        .Field("radius", &Grenade::radius)
        .Field("power", &Grenade::power)
        .Field("damage", &Grenade::damage)
        .Field("effect", &Grenade::effect)
        .Field("time", &Grenade::time);
}

}  // namespace Halberd
