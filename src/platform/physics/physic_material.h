#pragma once
// A surface, shared by the colliders made of it: how slippery and how bouncy it is,
// and its name, which footsteps and hit effects look up. Two touching surfaces use
// the average of their two values.
//
// Colliders read the values when the material is assigned; after changing them, assign
// the material again for colliders already in the world to follow.

#include <memory>
#include <string>

#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class PhysicMaterial : public Asset {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName, float materialFriction = 0.6f, float materialBounciness = 0.0f)
        : friction(materialFriction), bounciness(materialBounciness) {
        name = std::move(materialName);
    }

    float friction = 0.6f;    // 0 slides like ice; 1 and more grips
    float bounciness = 0.0f;  // 0 stops dead, 1 bounces back with all its speed

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
