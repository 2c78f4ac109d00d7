#pragma once
// Shows the roof stored for one gun model and hides the others.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class TypeRegistry;
}

class T_Roof1 : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Roofs;
    int carHD = 0;

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);
};
