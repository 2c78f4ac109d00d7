#pragma once
// The body the player sees when looking down: the movement input drives its walk
// ("Speed", "Direction"), the controller's crouch lowers it ("IsCrouching" and its
// height), and the feet are planted on the ground in the animator's IK step.

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "player/inverse_kinematics.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class FPController;

class FPSBody : public engine::Component {
public:
    float default_Y = 0;  // local height standing
    float crouch_Y = 0;   // local height crouching
    InverseKinematics inverseKinematics;

    void OnStart() override;
    void OnUpdate() override;
    void OnAnimationIK(int layer) override;

    static void Register(engine::TypeRegistry& r);

    engine::Ref<FPController> controller;
    engine::Ref<engine::Animator> animator;
};

}  // namespace Halberd
