#pragma once
// The kit's other way of moving the player: a rigid body with a capsule, pushed by
// impulses toward a target speed that depends on the input and the slope, jumping with
// an upward impulse and held to the ground when it walks down a slope. It looks with
// the same mouse look as the first-person controller, but not while the time scale is 0.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "player/advanced_settings.h"
#include "player/arc_mouse_look.h"
#include "player/movement_settings.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class RigidbodyFirstPersonController : public engine::Component {
public:
    engine::Ref<engine::Transform> cam;
    MovementSettings movementSettings;
    AdvancedSettings advancedSettings;
    ArcMouseLook mouseLook;

    engine::Vector3 Velocity() const;
    bool Grounded() const { return m_IsGrounded; }
    bool Jumping() const { return m_Jumping; }
    bool Running() const { return movementSettings.Running(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    static void Register(engine::TypeRegistry& r);

    engine::Vector3 m_GroundContactNormal = engine::Vector3::up();
    float m_YRotation = 0;  // kept as the kit has it; nothing reads it
    bool m_Jump = false;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    bool m_IsGrounded = false;

private:
    engine::Vector2 GetInput();
    float SlopeMultiplier() const;
    void GroundCheck();
    void StickToGroundHelper();
    // The cast both checks share: from the body's position straight down, `extra` past the
    // capsule's lower sphere.
    bool CastDown(float extra, engine::RaycastHit& hit) const;

    engine::Ref<engine::Rigidbody> m_RigidBody;
    engine::Ref<engine::CapsuleCollider> m_Capsule;
};

}  // namespace Halberd
