#pragma once
// A scrolling background: moves the texture of its UI image sideways with game time.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

class Parallax : public engine::Component {
public:
    float start = 0;
    float speed = 0.5f;
    engine::Vector2 offset{0, 0};

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::Ref<engine::Image> image_;
};
