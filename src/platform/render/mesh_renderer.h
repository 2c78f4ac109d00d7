#pragma once
// Draws its object with a shape (a built-in primitive or a triangle mesh asset) and a
// material. Objects with colliders but no renderer are not drawn.
//
//   {"type": "MeshRenderer", "primitive": "Sphere", "material": "Bone"}

#include <memory>

#include "platform/core/component.h"
#include "platform/physics/mesh.h"
#include "platform/render/material.h"
#include "platform/render/primitive_type.h"

namespace engine {

class TypeRegistry;

class MeshRenderer final : public Component {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    std::shared_ptr<Mesh> mesh;  // drawn instead of the primitive when set
    std::shared_ptr<Material> material;

    static void Register(TypeRegistry& registry);

private:
    friend class RenderWorld;
    void OnEnable() override;
    void OnDisable() override;

    // Where the render world lists it (-1: not listed), so listing and unlisting take the
    // same time with 100 renderers or 100,000.
    int worldSlot_ = -1;
};

}  // namespace engine
