#pragma once
// A soft dark disc on the floor under a character or prop: the contact shadow that
// sets it on the ground. It lies at `groundHeight` (the levels' floors are flat) under
// the object's position, `radius` metres across its middle, and fades as the object
// rises, gone `fadeHeight` metres up.
//
//   {"type": "BlobShadow", "radius": 0.45}

#include "platform/core/component.h"

namespace engine {

class TypeRegistry;

class BlobShadow final : public Component {
public:
    float radius = 0.4f;
    float strength = 0.55f;  // darkness under the middle, 0..1
    float groundHeight = 0;
    float fadeHeight = 2.5f;

    static void Register(TypeRegistry& registry);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
