#pragma once
// A soldier's foot placement and head turn, set inside its animator's IK step: each
// foot is planted on the ground found below its pivot, weighted by the walk clips'
// "IK Left Foot" / "IK Right Foot" curves, and the head, eyes and upper body turn toward
// `lookTarget`. Sight and ground rays ignore the "Enemy" layer, so a soldier never stands
// on its own capsule or on a comrade's.

#include "ai/ai_record_codec.h"
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace Halberd::AI {

class SoldierIK {
public:
    virtual ~SoldierIK() = default;

    engine::Ref<engine::Transform> leftFootPivot;
    engine::Ref<engine::Transform> rightFootPivot;
    float offsetY = 0;  // height of the foot goal above the ground point
    engine::Ref<engine::Transform> lookTarget;
    float upperBodyIKWeight = 0;
    float bodyIKWeight = 0;
    float headIKWeight = 0;
    float eyesIKWeight = 0;
    float clampWeight = 0;
    bool active = true;
    bool footIKActive = true;
    bool headIKActive = true;

    static constexpr float kGroundReach = 1.5f;

    void Init(engine::Animator* body);
    virtual void FootIK();
    virtual void HeadIK();

    engine::Transform* LookTarget() const { return lookTarget.get(); }
    void SetLookTarget(engine::Transform* target) { lookTarget = target; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    int groundMask = 0;

private:
    void PlaceFoot(engine::AvatarIKGoal goal, const engine::Transform* pivot, const engine::Transform* bone,
                   float weight);
};

template <>
struct RecordFields<SoldierIK> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"leftFootPivot", &SoldierIK::leftFootPivot},
        RecordField{"rightFootPivot", &SoldierIK::rightFootPivot}, RecordField{"offsetY", &SoldierIK::offsetY},
        RecordField{"upperBodyIKWeight", &SoldierIK::upperBodyIKWeight},
        RecordField{"bodyIKWeight", &SoldierIK::bodyIKWeight}, RecordField{"headIKWeight", &SoldierIK::headIKWeight},
        RecordField{"eyesIKWeight", &SoldierIK::eyesIKWeight}, RecordField{"clampWeight", &SoldierIK::clampWeight},
        RecordField{"active", &SoldierIK::active}, RecordField{"footIKActive", &SoldierIK::footIKActive},
        RecordField{"headIKActive", &SoldierIK::headIKActive});
};

}  // namespace Halberd::AI
