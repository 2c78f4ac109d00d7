/*
 * Runs the spawning as a routine that OnStart launches: Spawn does the waiting, and SpawnOne
 * checks the limit and the template, picks a point and makes the copy. The two share `spawned_`,
 * which both stops the routine and blocks further copies once `limit` is reached.
 */
#include "ai/ai_spawn_manager.h"

#include "ai/ai_behaviour.h"
#include "kit/spawn_point.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

void AISpawnManager::OnStart() {
    // Overwrites whatever the scene set for `isSpawn`, so at start the sign of `startTime` alone
    // decides.
    isSpawn = startTime >= 0;
    StartRoutine(Spawn(interval));
}

engine::Routine AISpawnManager::Spawn(float seconds) {
    while (isSpawn) {
        co_await engine::WaitForSeconds(seconds);
        // `isSpawn` is not looked at again after the wait, so switching it off during the wait
        // still lets this one soldier in.
        SpawnOne();
        // A squad brought in whole leaves nothing to wait for.
        if (limit > 0 && spawned_ >= limit) co_return;
        co_await engine::NextFrame();
    }
}

void AISpawnManager::SpawnOne() {
    if (limit > 0 && spawned_ >= limit) return;
    // A copy without a behaviour would stand in the level doing nothing: spawn none.
    if (!_AI || !_AI->GetComponent<AIBehaviour>()) {
        // The routine comes back here every round, so the flag keeps the log to one warning per
        // manager.
        if (!warned_)
            log().Warning(_AI ? "AISpawnManager: the soldier template has no AIBehaviour; nothing is spawned"
                              : "AISpawnManager: no soldier template (_AI); nothing is spawned",
                          this);
        warned_ = true;
        return;
    }
    const engine::Vector3 point = SpawnPoint::Pick(random(), shape, transform().position(), radius, lenght, weight);
    engine::GameObject* copy = runtime().Instantiate(_AI->gameObject(), point, engine::Quaternion::Euler(rotation));
    if (!copy) return;
    // Counted only once a copy exists, so a failed attempt does not use up the limit.
    ++spawned_;
    if (auto* behaviour = copy->GetComponent<AIBehaviour>()) behaviour->patrolSystem.SetPoints(patrolPoint);
}

void AISpawnManager::Register(engine::TypeRegistry& r) {
    r.Component<AISpawnManager>("Halberd::AI::AISpawnManager")
        .Field("shape", &AISpawnManager::shape)
        .Field("_AI", &AISpawnManager::_AI)
        .Field("rotation", &AISpawnManager::rotation)
        .Field("radius", &AISpawnManager::radius)
        .Field("lenght", &AISpawnManager::lenght)
        .Field("weight", &AISpawnManager::weight)
        .Field("interval", &AISpawnManager::interval)
        .Field("startTime", &AISpawnManager::startTime)
        .Field("patrolPoint", &AISpawnManager::patrolPoint)
        .Field("isSpawn", &AISpawnManager::isSpawn)
        .Field("limit", &AISpawnManager::limit)
        .ReadOnly("SpawnedCount", &AISpawnManager::SpawnedCount);
}

}  // namespace Halberd::AI
