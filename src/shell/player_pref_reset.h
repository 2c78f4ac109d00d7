#pragma once
// A button's way back to a fresh install: erases every saved key.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class PlayerPrefReset : public engine::Component {
public:
    void ResetPlayerPref();

    static void Register(engine::TypeRegistry& r);
};
