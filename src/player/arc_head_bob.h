#pragma once
// The rigid-body controller's head bob: bobs the camera from the body's velocity while
// it is grounded and dips it after each landing.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "player/arc_curve_controlled_bob.h"
#include "player/arc_lerp_controlled_bob.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class RigidbodyFirstPersonController;

class ArcHeadBob : public engine::Component {
public:
    engine::Ref<engine::Transform> Camera;
    ArcCurveControlledBob motionBob;
    ArcLerpControlledBob jumpAndLandingBob;
    engine::Ref<RigidbodyFirstPersonController> rigidbodyFirstPersonController;
    float StrideInterval = 0;
    float RunningStrideLengthen = 0;

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

    bool m_PreviouslyGrounded = false;
    engine::Vector3 m_OriginalCameraPosition;
};

}  // namespace Halberd
