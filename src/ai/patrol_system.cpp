/*
 * Steers a soldier between patrol points. Initialize stores the owner and its agent and picks the
 * starting index; after that each PatrolHandler call performs one step in the chosen order. A step
 * looks up the current point, and Reached either sends the agent there or reports arrival. Arrival
 * changes only the index, so the agent gets its new destination on the next call.
 */
#include "ai/patrol_system.h"

#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace Halberd {

int PatrolSystem::RandomIndex() const {
    const int count = points ? static_cast<int>(points->size()) : 0;
    if (count <= 0 || !transform) return 0;
    return transform->runtime().random().Range(0, count);
}

void PatrolSystem::Initialize(engine::Transform* ownTransform, engine::NavMeshAgent* agent) {
    transform = ownTransform;
    navMeshAgent = agent;
    if (!points || points->empty()) return;
    point = patrolType == PatrolType::Sequential ? 0 : RandomIndex();
}

void PatrolSystem::PatrolHandler() {
    if (patrolType == PatrolType::Sequential)
        SequentialPatrol();
    else if (patrolType == PatrolType::Random)
        RandomPatrol();
}

engine::Transform* PatrolSystem::CurrentPoint() const {
    if (!points || point < 0 || point >= static_cast<int>(points->size())) return nullptr;
    return (*points)[static_cast<std::size_t>(point)].get();
}

bool PatrolSystem::Reached(engine::Transform& target) {
    if (engine::Vector3::Distance(transform->position(), target.position()) <= updatePointDistance) return true;
    if (navMeshAgent && navMeshAgent->isActiveAndEnabled()) navMeshAgent->SetDestination(target.position());
    return false;
}

void PatrolSystem::RandomPatrol() {
    engine::Transform* target = CurrentPoint();
    if (!target || !transform) return;
    if (Reached(*target)) point = RandomIndex();
}

void PatrolSystem::SequentialPatrol() {
    engine::Transform* target = CurrentPoint();
    if (!target || !transform) return;
    // With three points the index runs 0, 1, 2, then (2 + 1) % 3 = 0. CurrentPoint returned a
    // target, so the array is not empty and the modulus cannot be zero.
    if (Reached(*target)) point = (point + 1) % static_cast<int>(points->size());
}

}  // namespace Halberd
