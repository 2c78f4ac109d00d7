#pragma once
// The game's controller: every question goes to the input manager for player One.
// It keeps no state, so it still answers once its scene object is gone.

#include "input/input_controller.h"

namespace engine {
class TypeRegistry;
}

class StandaloneController final : public InputController {
public:
    static void Register(engine::TypeRegistry& registry);

    float GetAxis(std::string_view axisName) override;
    float GetAxisRaw(std::string_view axisName) override;
    bool GetButtonDown(std::string_view buttonName) override;
    bool GetButton(std::string_view buttonName) override;
    bool GetButtonUp(std::string_view buttonName) override;
};
