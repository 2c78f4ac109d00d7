#pragma once
// Registers the physics types with the registry: the colliders, Rigidbody,
// CharacterController, the PhysicMaterial and Mesh assets and their enumerations.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
