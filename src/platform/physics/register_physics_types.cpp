/*
 * Tells a TypeRegistry about the physics enumerations, assets and components under fixed string
 * names. RegisterPhysicsTypes is the entry point: it lists the enumerations itself, then calls the
 * Register function of each class, which describes its own fields. Nothing is kept here between
 * calls; all results go into the registry passed in, so each registry needs its own call.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/flag_codec.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// The name is exposed for reading alone, while friction and bounciness are bound straight to the
// members, with no setter in between to check a value.
void PhysicMaterial::Register(TypeRegistry& r) {
    r.Asset<PhysicMaterial>("PhysicMaterial")
        .ReadOnly("name", &PhysicMaterial::name)
        .Field("friction", &PhysicMaterial::friction)
        .Field("bounciness", &PhysicMaterial::bounciness);
}

// Vertices and indices are two separate fields, so nothing at this point checks that the indices
// fit the vertices.
void Mesh::Register(TypeRegistry& r) {
    r.Asset<Mesh>("Mesh")
        .ReadOnly("name", &Mesh::name)
        .Field("vertices", &Mesh::vertices)
        .Field("indices", &Mesh::indices);
}

void RegisterPhysicsTypes(TypeRegistry& r) {
    // Names and values are paired by hand here and in the lists below. An enumerator added to one
    // of these types stays unknown to the registry until its pair is added too.
    r.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                    {"Impulse", ForceMode::Impulse},
                                    {"VelocityChange", ForceMode::VelocityChange},
                                    {"Acceleration", ForceMode::Acceleration}});
    r.Enum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", RigidbodyConstraints::None},
                                                          {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                                          {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                                          {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                                          {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                                          {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                                          {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                                          {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                                          {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                                          {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    r.Enum<CollisionFlags>("CollisionFlags", {{"None", CollisionFlags::None},
                                              {"Sides", CollisionFlags::Sides},
                                              {"Above", CollisionFlags::Above},
                                              {"Below", CollisionFlags::Below}});
    r.Enum<QueryTriggerInteraction>("QueryTriggerInteraction", {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                                {"Ignore", QueryTriggerInteraction::Ignore},
                                                                {"Collide", QueryTriggerInteraction::Collide}});
    PhysicMaterial::Register(r);
    Mesh::Register(r);
    Collider::Register(r);  // before the colliders, which take over its fields
    // These must stay below Collider::Register: moved above it, they would find no shared collider
    // fields to take over.
    BoxCollider::Register(r);
    SphereCollider::Register(r);
    CapsuleCollider::Register(r);
    MeshCollider::Register(r);
    Rigidbody::Register(r);
    CharacterController::Register(r);
}

}  // namespace engine
