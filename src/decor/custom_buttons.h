#pragma once
// Shows or hides one button from other scene controls.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class CustomButtons : public engine::Component {
public:
    engine::Ref<engine::GameObject> customButton;

    void ShowButton(bool state);

    static void Register(engine::TypeRegistry& r);
};
