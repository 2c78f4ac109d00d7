#pragma once
// A soldier's sight: five times a second it lists the living targets inside its view
// cone (`viewRadius`, full opening `viewAngle`) that no obstacle hides. Its behaviour
// reads the list every frame in between.
//
// Faithful to how the game plays: a collider on the target layers without a health
// component ends that refresh's scan, so targets after it in the query's order are not
// listed until the next refresh.

#include <array>
#include <vector>

#include "ai/view_cast_info.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace Halberd::AI {

class AIFieldOfView : public engine::Component {
public:
    static constexpr float kRefreshDelay = 0.2f;
    // The most overlapping target colliders one refresh examines.
    static constexpr int kMaxCandidates = 64;

    float viewRadius = 0;
    float viewAngle = 0;  // degrees, the full opening
    int targetMask = 0;
    int obstacleMask = 0;
    std::vector<engine::Ref<engine::Transform>> visibleTargets;

    AIFieldOfView();

    void OnStart() override;
    virtual engine::Routine FindTargetsWithDelay(float delay);
    virtual void FindVisibleTargets();
    virtual ViewCastInfo ViewCast(float globalAngle);
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    // The first listed target whose object still exists, dropping the ones removed since
    // the last refresh; null when none is left.
    engine::Transform* FirstVisibleTarget();

    float ViewRadius() const { return viewRadius; }
    void SetViewRadius(float value) { viewRadius = value; }
    float ViewAngle() const { return viewAngle; }
    void SetViewAngle(float value) { viewAngle = value; }
    int TargetMask() const { return targetMask; }
    void SetTargetMask(int value) { targetMask = value; }
    int ObstacleMask() const { return obstacleMask; }
    void SetObstacleMask(int value) { obstacleMask = value; }
    const std::vector<engine::Ref<engine::Transform>>& VisibleTargets() const { return visibleTargets; }
    int VisibleCount() const { return static_cast<int>(visibleTargets.size()); }

    static void Register(engine::TypeRegistry& r);

private:
    std::array<engine::Collider*, kMaxCandidates> candidates_{};
};

}  // namespace Halberd::AI
