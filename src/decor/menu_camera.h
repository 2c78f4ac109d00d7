#pragma once
// A menu camera that stands down in the garage scenes, which bring their own.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class MenuCamera : public engine::Component {
public:
    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
