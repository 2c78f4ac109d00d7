#pragma once
// Collider: the base of every shape that takes part in physics (box, sphere, capsule,
// mesh, and the character controller's capsule). A collider is in the world while it
// is enabled and its object shown; it follows its object's transform, scale included.
//
// A collider moves with the nearest rigid body on its object or above it; without one
// it is static. A trigger collider blocks nothing: it only reports what enters, stays
// in and leaves it.

#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"
#include "platform/physics/detail/physics_handle.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class Mesh;
class TypeRegistry;

class Collider : public Component {
public:
    // The geometry the world builds for a collider, in its object's own space (before
    // scale): what each kind of collider describes.
    enum class ShapeKind { Box, Sphere, Capsule, Mesh, Controller };
    struct Shape {
        ShapeKind kind = ShapeKind::Box;
        Vector3 center;
        Vector3 size = Vector3::one();  // box
        float radius = 0.5f;            // sphere, capsule, controller
        float height = 2;               // capsule, controller: end to end
        int direction = 1;              // capsule: the axis it lies along (0 x, 1 y, 2 z)
        float skinWidth = 0;            // controller
        const Mesh* mesh = nullptr;
    };

    Collider() = default;
    Collider(const Collider&) = delete;  // copies go through the registered fields
    ~Collider() override;

    // --- settings ---------------------------------------------------------------------------
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);

    // --- state ---------------------------------------------------------------------------------
    bool inWorld() const { return static_cast<bool>(handle_); }
    // The rigid body it moves with; null while static or out of the world.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `position` (world), `position` itself when it
    // lies inside. As the world last placed the collider; `position` when not in the world.
    Vector3 ClosestPoint(const Vector3& position) const;

    virtual Shape shape() const = 0;

    static void Register(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;
    // A setter of a derived collider changed the geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct detail::WorldImpl;
    friend class CharacterController;

    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;
    detail::ColliderHandle handle_;
};

}  // namespace engine
