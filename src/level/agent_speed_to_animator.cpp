/*
 * Looks up two components on its own object once at start, then copies the agent's speed into the
 * animator each frame; if either is absent, updates do nothing.
 */
#include "level/agent_speed_to_animator.h"

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene_io/type_registry.h"

void AgentSpeedToAnimator::OnStart() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    animator_ = GetComponent<engine::Animator>();
}

void AgentSpeedToAnimator::OnUpdate() {
    if (!agent_ || !animator_) return;
    animator_->SetFloat("Speed", agent_->velocity().magnitude());
}

void AgentSpeedToAnimator::Register(engine::TypeRegistry& r) {
    r.Component<AgentSpeedToAnimator>("AgentSpeedToAnimator");
}
