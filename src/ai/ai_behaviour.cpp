/*
 * Picks a soldier's action each frame from its health, its sight and the distance to its target.
 * `OnStart` gathers the sibling components and hands some of them to the patrol and attack parts;
 * `AIHandler` then takes one path per frame: death, patrol, or one of the distance bands. The
 * chosen `target` stays in the component, where the animator handler reads it to turn the head.
 */
#include "ai/ai_behaviour.h"

#include <vector>

#include "ai/ai_animator_handler.h"
#include "ai/ai_field_of_view.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

namespace {

// Where a shot at `target` goes: the centre of its collider, its body. A rig's pivot is
// at its feet, and rays sent there graze the floor or pass under the capsule's rounded
// bottom.
engine::Vector3 AimPoint(const engine::Transform& target) {
    const auto* collider = target.gameObject().GetComponent<engine::Collider>();
    return collider ? target.TransformPoint(collider->shape().center) : target.position();
}

}  // namespace

void AIBehaviour::OnStart() {
    health = GetComponent<IHealth>();
    fieldOfView = GetComponent<AIFieldOfView>();
    animatorHandler = GetComponent<AIAnimatorHandler>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    audioSource = GetComponent<engine::AudioSource>();
    _collider = GetComponent<engine::Collider>();
    patrolSystem.Initialize(&transform(), navMeshAgent.get());
    attack.Initialize(audioSource.get());
    SetRagdollKinematic(true);
    // `lastHealth` only moves down after this, so it has to start at the current health; left at
    // 0, no hit would register.
    lastHealth = health ? static_cast<float>(health->Health()) : 0;
}

void AIBehaviour::OnUpdate() { AIHandler(); }

void AIBehaviour::SetRagdollKinematic(bool kinematic) {
    std::vector<engine::Rigidbody*> bodies;
    GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    for (engine::Rigidbody* body : bodies) body->SetIsKinematic(kinematic);
}

void AIBehaviour::AIHandler() {
    if (!health) return;
    if (!health->IsAlive()) {
        if (!c_Bool) Die();
        return;
    }
    engine::NavMeshAgent* agent = navMeshAgent.get();
    target = fieldOfView ? fieldOfView->FirstVisibleTarget() : nullptr;
    // Comes before the target test, so a soldier that sees nobody also turns when hit.
    LookBehindByHit();
    if (!target) {
        patrolSystem.PatrolHandler();
        if (agent) agent->SetIsStopped(false);
        return;
    }
    const engine::Vector3 position = transform().position();
    const engine::Vector3 targetPosition = target->position();
    const float d = engine::Vector3::Distance(position, targetPosition);
    // With `shootDistance` 20 and `maxFollowDistance` 50, a target at 8 makes it back off and
    // shoot, at 15 stand and shoot, at 30 chase, and at 60 let go. The bands are tested from the
    // nearest out, so each needs only its upper bound.
    if (d <= shootDistance * 0.5f) {
        if (agent) {
            agent->SetDestination(position + engine::Vector3::back() * 2);
            agent->SetIsStopped(false);
        }
        attack.Shoot(AimPoint(*target));
    } else if (d <= shootDistance) {
        LootAt(targetPosition, 3);
        // The agent stays stopped until another branch releases it, which is why the others clear
        // the flag.
        if (agent) agent->SetIsStopped(true);
        attack.Shoot(AimPoint(*target));
    } else if (d <= maxFollowDistance) {
        if (agent) {
            agent->SetIsStopped(false);
            agent->SetDestination(targetPosition);
        }
    } else {
        if (agent) agent->SetIsStopped(false);
        target = nullptr;
    }
}

// Agent, collider and animator are switched off before the bones go to physics, so that they no
// longer drive or block the ragdoll. `c_Bool` then keeps later frames from repeating this while
// the delayed removal is pending.
void AIBehaviour::Die() {
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (animatorHandler) {
        if (engine::Animator* animator = animatorHandler->Animator()) animator->SetEnabled(false);
    }
    SetRagdollKinematic(false);
    runtime().Destroy(&gameObject(), timeBeforeDestory);
    c_Bool = true;
}

void AIBehaviour::LootAt(engine::Vector3 point, float damping) {
    engine::Vector3 flat = point - transform().position();
    flat.y = 0;
    // Straight above or below there is no heading to turn to.
    if (flat.sqrMagnitude() < 1e-12f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(flat);
    // Turns by a share of the remaining angle: damping 3 at 0.02 s per frame covers 6% of it, so
    // the turn slows as it closes in.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), look, time().deltaTime() * damping));
}

void AIBehaviour::LookBehindByHit() {
    const float now = static_cast<float>(health->Health());
    if (lastHealth > now) {
        // The point lies straight behind, so at 0.02 s per frame this turns the soldier about 11
        // of the 180 degrees; lowering `lastHealth` keeps the same hit from counting again next
        // frame.
        LootAt(transform().position() - transform().forward() * 2, 3);
        lastHealth = now;
    }
}

void AIBehaviour::Register(engine::TypeRegistry& r) {
    r.Component<AIBehaviour>("Halberd::AI::AIBehaviour")
        .Field("shootDistance", &AIBehaviour::shootDistance)
        .Field("maxFollowDistance", &AIBehaviour::maxFollowDistance)
        .Field("timeBeforeDestory", &AIBehaviour::timeBeforeDestory)
        .Field("patrolSystem", &AIBehaviour::patrolSystem)
        .Field("attack", &AIBehaviour::attack)
        .ReadOnly("HasTarget", &AIBehaviour::HasTarget)
        .ReadOnly("lastHealth", &AIBehaviour::lastHealth)
        .ReadOnly("c_Bool", &AIBehaviour::c_Bool)
        .Operation("AIHandler", &AIBehaviour::AIHandler)
        .Operation("LookBehindByHit", &AIBehaviour::LookBehindByHit);
}

}  // namespace Halberd::AI
