#pragma once
// Brings soldiers into a level one at a time: while `isSpawn` is on, every `interval`
// seconds (plus one frame) a copy of the soldier template appears at a random spot of the
// circle or rectangle around the manager, turned to `rotation`, and gets the manager's
// patrol points (the same array for every soldier).
//
// Faithful to how the game plays: `startTime` counts only by its sign (−1 never spawns);
// an `interval` of 0 spawns every frame; switching `isSpawn` off ends the sequence at its
// next check, and switching it on again does not restart it. `limit` (0 = none) caps the
// soldiers one manager brings in, for levels that want a fixed squad.

#include <memory>

#include "ai/patrol_system.h"
#include "kit/spawn_shape.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd::AI {

class AISpawnManager : public engine::Component {
public:
    SpawnShape shape = SpawnShape::Rectangle;
    engine::Ref<engine::Transform> _AI;
    engine::Vector3 rotation;  // Euler degrees of every new soldier
    float radius = 1;
    float lenght = 1;  // extent along z
    float weight = 1;  // extent along x
    float interval = 0;
    float startTime = -1;
    std::shared_ptr<PatrolPoints> patrolPoint;
    bool isSpawn = false;
    int limit = 0;

    void OnStart() override;
    virtual engine::Routine Spawn(float interval);

    bool IsSpawn() const { return isSpawn; }
    void SetIsSpawn(bool value) { isSpawn = value; }
    SpawnShape Shape() const { return shape; }
    void SetShape(SpawnShape value) { shape = value; }
    engine::Vector3 Rotation() const { return rotation; }
    void SetRotation(engine::Vector3 value) { rotation = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Lenght() const { return lenght; }
    void SetLenght(float value) { lenght = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    float Interval() const { return interval; }
    void SetInterval(float value) { interval = value; }
    float StartTime() const { return startTime; }
    void SetStartTime(float value) { startTime = value; }
    const std::shared_ptr<PatrolPoints>& PatrolPoint() const { return patrolPoint; }
    void SetPatrolPoint(std::shared_ptr<PatrolPoints> value) { patrolPoint = std::move(value); }
    int SpawnedCount() const { return spawned_; }

    static void Register(engine::TypeRegistry& r);

private:
    void SpawnOne();

    int spawned_ = 0;
    bool warned_ = false;
};

}  // namespace Halberd::AI
