#pragma once
// Picks a soldier's patrol destinations: heads for the current point until it is within
// `updatePointDistance`, then takes the next one in order (wrapping) or a random one
// (which may be the same point again). The point array is shared: a spawner hands the
// same one to every soldier it makes.

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

enum class PatrolType { Random = 0, Sequential = 1 };

using PatrolPoints = std::vector<engine::Ref<engine::Transform>>;

class PatrolSystem {
public:
    virtual ~PatrolSystem() = default;

    PatrolType patrolType = PatrolType::Random;
    std::shared_ptr<PatrolPoints> points;
    float updatePointDistance = 0;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    int point = 0;

    virtual void Initialize(engine::Transform* ownTransform, engine::NavMeshAgent* agent);
    virtual void PatrolHandler();
    virtual void RandomPatrol();
    virtual void SequentialPatrol();

    PatrolType _PatrolType() const { return patrolType; }
    void Set_PatrolType(PatrolType value) { patrolType = value; }
    const std::shared_ptr<PatrolPoints>& Points() const { return points; }
    void SetPoints(std::shared_ptr<PatrolPoints> value) { points = std::move(value); }
    float UpdatePointDistance() const { return updatePointDistance; }
    void SetUpdatePointDistance(float value) { updatePointDistance = value; }
    int Point() const { return point; }
    void SetPoint(int value) { point = value; }

private:
    // The current point, or null when there are none, the index is out of range or the
    // point's object is gone: such a patrol step does nothing.
    engine::Transform* CurrentPoint() const;
    // Heads for the current point; true when it is already within reach.
    bool Reached(engine::Transform& target);
    int RandomIndex() const;
};

}  // namespace Halberd

// The point array reads as a list of object paths; an instantiated copy whose points lie
// inside it gets an array of its own, so remapping never rewrites the template's array.
namespace engine {

template <>
struct Codec<std::shared_ptr<Halberd::PatrolPoints>> {
    static std::string Expected() { return Codec<Halberd::PatrolPoints>::Expected(); }
    static void Read(const Json& j, std::shared_ptr<Halberd::PatrolPoints>& out, LoadContext& context) {
        auto points = std::make_shared<Halberd::PatrolPoints>();
        Codec<Halberd::PatrolPoints>::Read(j, *points, context);
        out = std::move(points);
    }
    static Json Write(const std::shared_ptr<Halberd::PatrolPoints>& points) {
        return points ? Codec<Halberd::PatrolPoints>::Write(*points) : Json::array();
    }
};

namespace detail {

template <>
struct Remapper<std::shared_ptr<Halberd::PatrolPoints>> {
    static constexpr bool kAny = true;
    static void Remap(std::shared_ptr<Halberd::PatrolPoints>& points, const CloneMap& map) {
        if (!points) return;
        Halberd::PatrolPoints copy = *points;
        Remapper<Halberd::PatrolPoints>::Remap(copy, map);
        for (std::size_t i = 0; i < copy.size(); ++i) {
            if (copy[i].get() == (*points)[i].get()) continue;
            points = std::make_shared<Halberd::PatrolPoints>(std::move(copy));
            return;
        }
    }
};

}  // namespace detail

}  // namespace engine

template <>
struct engine::RecordFields<Halberd::PatrolSystem> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"patrolType", &Halberd::PatrolSystem::patrolType},
                        RecordField{"points", &Halberd::PatrolSystem::points},
                        RecordField{"updatePointDistance", &Halberd::PatrolSystem::updatePointDistance});
};
