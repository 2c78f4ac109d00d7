#pragma once
// The facade all game code polls by name: "Fire", "Horizontal", "Mouse X" ...
// The controller is resolved on first use and kept for the rest of the run.

#include <string_view>

#include "platform/core/ref.h"

class InputController;

class UInput {
public:
    UInput() = delete;

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // The resolved controller (null before the first poll or when none was found).
    static InputController* inputController();

    // Forgets the controller and the singleton's state. Between runs of the app in one
    // process (tests) only: within a run the controller is never looked up again.
    static void ResetProcessState();

private:
    static InputController* Resolve();
};
