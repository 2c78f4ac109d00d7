#pragma once
// An enemy soldier's decisions, every frame: patrol while nothing is in sight; with a
// living target in view keep a fighting distance by the distance alone: back off and
// shoot inside half the shooting range, stop, turn and shoot inside it, chase inside the
// follow range, and forget the target beyond it (it is taken again next frame while its
// sight still lists it). A hit turns the soldier toward its back for that frame. At no
// health it collapses once into its ragdoll and is removed after `timeBeforeDestory`.
//
// Faithful to how the game plays: backing off always heads 2 m along the world's
// negative z axis, whichever way the target stands; a target beyond the follow range but
// still in sight leaves the agent walking to its last destination. Distances are taken
// to the target's pivot; shots go to the centre of its collider (its body), since a
// rig's pivot is at its feet.

#include "ai/ai_animator_handler.h"
#include "ai/ai_attack.h"
#include "ai/ai_field_of_view.h"
#include "ai/patrol_system.h"
#include "kit/i_health.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd::AI {

class AIBehaviour : public engine::Component {
public:
    float shootDistance = 0;
    float maxFollowDistance = 0;
    float timeBeforeDestory = 0;
    PatrolSystem patrolSystem;
    AIAttack attack;

    engine::Ref<engine::Transform> target;
    engine::Ref<IHealth> health;
    engine::Ref<AIFieldOfView> fieldOfView;
    engine::Ref<AIAnimatorHandler> animatorHandler;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Collider> _collider;
    float lastHealth = 0;
    bool c_Bool = false;

    void OnStart() override;
    void OnUpdate() override;
    virtual void AIHandler();
    virtual void LookBehindByHit();
    void LootAt(engine::Vector3 point, float damping);

    engine::Transform* Target() const { return target.get(); }
    bool HasTarget() const { return static_cast<bool>(target); }
    float ShootDistance() const { return shootDistance; }
    void SetShootDistance(float value) { shootDistance = value; }
    float MaxFollowDistance() const { return maxFollowDistance; }
    void SetMaxFollowDistance(float value) { maxFollowDistance = value; }
    float TimeBeforeDestory() const { return timeBeforeDestory; }
    void SetTimeBeforeDestory(float value) { timeBeforeDestory = value; }
    PatrolSystem& _PatrolSystem() { return patrolSystem; }
    AIAttack& Attack() { return attack; }
    bool IsDeathHandled() const { return c_Bool; }

    static void Register(engine::TypeRegistry& r);

private:
    void Die();
    // Kinematic while alive: the ragdoll's bodies ride on the animated bones.
    void SetRagdollKinematic(bool kinematic);
};

}  // namespace Halberd::AI
