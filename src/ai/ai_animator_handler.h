#pragma once
// Couples a soldier's navigation agent to its animated body. The agent plans and
// advances its own simulated position but never moves the soldier; every frame the
// planned step, in the soldier's own frame and smoothed over about 0.15 s, is fed to the
// animator as "Speed" (forward) and "Direction" (sideways), and the root-motion step puts
// the soldier where the agent is. The IK step plants the feet and turns the head toward
// the soldier's target, and keeps looking at the last one after it is lost.

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/inverse_kinematics.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd::AI {

class AIBehaviour;

class AIAnimatorHandler : public engine::Component {
public:
    static constexpr float kSmoothTime = 0.15f;

    InverseKinematics inverseKinematics;
    bool isAiming = false;
    bool isCrouching = false;
    engine::Vector2 smoothDeltaPosition;
    engine::Vector2 velocity;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<AIBehaviour> behaviour;

    // Out of line: the behaviour is only declared here.
    AIAnimatorHandler();
    AIAnimatorHandler(const AIAnimatorHandler& other);
    ~AIAnimatorHandler() override;
    AIAnimatorHandler& operator=(const AIAnimatorHandler&) = delete;

    void OnStart() override;
    void OnUpdate() override;
    void OnAnimationMove() override;
    void OnAnimationIK(int layer) override;

    bool IsAiming() const { return isAiming; }
    void SetIsAiming(bool value) { isAiming = value; }
    bool IsCrouching() const { return isCrouching; }
    void SetIsCrouching(bool value) { isCrouching = value; }
    engine::Animator* Animator() const { return animator.get(); }
    engine::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.get(); }
    void SetNavMeshAgent(engine::NavMeshAgent* value) { navMeshAgent = value; }
    AIBehaviour* Behaviour() const { return behaviour.get(); }
    void SetBehaviour(AIBehaviour* value) { behaviour = value; }
    float Speed() const { return velocity.y; }
    float Direction() const { return velocity.x; }

    static void Register(engine::TypeRegistry& r);

private:
    // The planned step, smoothed, into "Speed" and "Direction".
    void CoupleToAgent();
};

}  // namespace Halberd::AI
