#pragma once
// Feeds a walker's animator with how fast its navigation agent goes, so the
// locomotion blend shows idle at rest and walking on the move: every frame the float
// parameter "Speed" is the agent's speed in metres per second.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
class TypeRegistry;
}  // namespace engine

class AgentSpeedToAnimator : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::Animator> animator_;
};
