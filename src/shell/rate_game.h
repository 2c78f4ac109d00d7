#pragma once
// A plain rate button: opens the store page and remembers nothing.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class RateGame : public engine::Component {
public:
    void PressRateBtn();

    static void Register(engine::TypeRegistry& r);
};
