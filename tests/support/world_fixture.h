#pragma once
// The runtime fixture with hand-placed colliders: the physics, navigation and soldier
// tests build their floors and walls out of boxes.

#include <string>

#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/physics/box_collider.h"
#include "support/runtime_fixture.h"

namespace engine::test {

class WorldFixture : public RuntimeFixture {
protected:
    // A box collider of `size` centred at `position` (world) on `layer`, under `parent`.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const char* layer = "Default", GameObject* parent = nullptr) {
        GameObject* object = Make(name, parent);
        object->transform().SetPosition(position);
        object->SetLayer(Layers::NameToLayer(layer));
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, GameObject* parent) {
        return Box(name, position, size, "Default", parent);
    }
};

}  // namespace engine::test
