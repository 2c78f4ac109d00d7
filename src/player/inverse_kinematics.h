#pragma once
// Plants a humanoid's feet on the ground and turns its head toward a target, inside its
// animator's IK step. The foot weights come from the walk clips' "IK Left Foot" and
// "IK Right Foot" curves, so a foot in the air lets the animation have it.

#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/scene_io/record_codec.h"

namespace engine {
class Transform;
}

namespace Halberd {

class InverseKinematics {
public:
    virtual ~InverseKinematics() = default;

    engine::Ref<engine::Transform> leftFootPivot;  // the ground is searched below these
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
    bool headIKActive = false;

    // How far below a pivot the ground is looked for.
    static constexpr float kGroundReach = 1.5f;

    void Init(engine::Animator* animator);
    void UpdateTarget(engine::Transform* target) { lookTarget = target; }
    virtual void FootIK();
    virtual void HeadIK();

    engine::Transform* LookTarget() const { return lookTarget.get(); }
    void SetLookTarget(engine::Transform* target) { lookTarget = target; }
    bool Active() const { return active; }
    bool FootIKActive() const { return footIKActive; }
    bool HeadIKActive() const { return headIKActive; }
    void SetActive(bool value) { active = value; }
    void SetFootIKActive(bool value) { footIKActive = value; }
    void SetHeadIKActive(bool value) { headIKActive = value; }

    engine::Ref<engine::Animator> animator;
    float leftFootWeight = 0;
    float rightFootWeight = 0;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    int ignoreLayer = 0;  // every layer but the player's own

private:
    void PlaceFoot(engine::AvatarIKGoal goal, const engine::Transform* pivot, const engine::Transform* bone,
                   float weight);
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::InverseKinematics> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"leftFootPivot", &Halberd::InverseKinematics::leftFootPivot},
                        RecordField{"rightFootPivot", &Halberd::InverseKinematics::rightFootPivot},
                        RecordField{"offsetY", &Halberd::InverseKinematics::offsetY},
                        RecordField{"lookTarget", &Halberd::InverseKinematics::lookTarget},
                        RecordField{"upperBodyIKWeight", &Halberd::InverseKinematics::upperBodyIKWeight},
                        RecordField{"bodyIKWeight", &Halberd::InverseKinematics::bodyIKWeight},
                        RecordField{"headIKWeight", &Halberd::InverseKinematics::headIKWeight},
                        RecordField{"eyesIKWeight", &Halberd::InverseKinematics::eyesIKWeight},
                        RecordField{"clampWeight", &Halberd::InverseKinematics::clampWeight},
                        RecordField{"active", &Halberd::InverseKinematics::active},
                        RecordField{"footIKActive", &Halberd::InverseKinematics::footIKActive},
                        RecordField{"headIKActive", &Halberd::InverseKinematics::headIKActive});
};
