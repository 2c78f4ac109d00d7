#include "ai/ai_animator_handler.h"

#include "ai/ai_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

AIAnimatorHandler::AIAnimatorHandler() = default;
AIAnimatorHandler::AIAnimatorHandler(const AIAnimatorHandler& other) = default;
AIAnimatorHandler::~AIAnimatorHandler() = default;

void AIAnimatorHandler::OnStart() {
    animator = GetComponent<engine::Animator>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    behaviour = GetComponent<AIBehaviour>();
    inverseKinematics.Init(animator.get());
    // The feet look for the ground past the soldier's own capsule and ragdoll bones and
    // past its comrades', instead of past the player's layer.
    inverseKinematics.ignoreLayer = engine::Layers::DefaultRaycastLayers &
                                    ~engine::Layers::MaskOf(engine::Layers::Enemy) &
                                    ~engine::Layers::MaskOf(engine::Layers::Ragdoll);
    smoothDeltaPosition = {};
    velocity = {};
    if (navMeshAgent) navMeshAgent->SetUpdatePosition(false);
}

void AIAnimatorHandler::OnUpdate() {
    // The crowd advances the agents after the frame step, so the step it planned for
    // this frame is known only in the root-motion step: the coupling runs there.
}

void AIAnimatorHandler::CoupleToAgent() {
    // A dead soldier's agent is switched off; its last planned step must not keep
    // driving the body.
    engine::NavMeshAgent* agent = navMeshAgent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    const engine::Vector3 worldDelta = agent->nextPosition() - transform().position();
    const float dx = engine::Vector3::Dot(worldDelta, transform().right());
    const float dy = engine::Vector3::Dot(worldDelta, transform().forward());
    const float dt = time().deltaTime();
    const float s = engine::Mathf::Min(1.0f, dt / kSmoothTime);
    smoothDeltaPosition = engine::Vector2::Lerp(smoothDeltaPosition, {dx, dy}, s);
    if (dt > 1e-5f) velocity = smoothDeltaPosition / dt;
    if (animator) {
        animator->SetFloat("Speed", velocity.y);
        animator->SetFloat("Direction", velocity.x);
    }
}

void AIAnimatorHandler::OnAnimationMove() {
    CoupleToAgent();
    if (navMeshAgent) transform().SetPosition(navMeshAgent->nextPosition());
}

void AIAnimatorHandler::OnAnimationIK(int /*layer*/) {
    inverseKinematics.FootIK();
    if (behaviour && behaviour->Target()) inverseKinematics.SetLookTarget(behaviour->Target());
    // A Ref: a look target whose object is gone reads as none.
    if (inverseKinematics.LookTarget()) inverseKinematics.HeadIK();
}

void AIAnimatorHandler::Register(engine::TypeRegistry& r) {
    r.Component<AIAnimatorHandler>("Halberd::AI::AIAnimatorHandler")
        .Field("inverseKinematics", &AIAnimatorHandler::inverseKinematics)
        .Field("isAiming", &AIAnimatorHandler::isAiming)
        .Field("isCrouching", &AIAnimatorHandler::isCrouching)
        .ReadOnly("Speed", &AIAnimatorHandler::Speed)
        .ReadOnly("Direction", &AIAnimatorHandler::Direction);
}

}  // namespace Halberd::AI
