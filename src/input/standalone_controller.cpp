/*
 * Answers axis and button polls by handing the name on unchanged to the static InputManager with
 * PlayerID::One filled in; nothing is cached or filtered here, so the result is exactly what the
 * manager reports for that player.
 */
#include "input/standalone_controller.h"

#include "input/input_manager.h"

float StandaloneController::GetAxis(std::string_view axisName) {
    return InputManager::GetAxis(axisName, PlayerID::One);
}
float StandaloneController::GetAxisRaw(std::string_view axisName) {
    return InputManager::GetAxisRaw(axisName, PlayerID::One);
}
bool StandaloneController::GetButtonDown(std::string_view buttonName) {
    return InputManager::GetButtonDown(buttonName, PlayerID::One);
}
bool StandaloneController::GetButton(std::string_view buttonName) {
    return InputManager::GetButton(buttonName, PlayerID::One);
}
bool StandaloneController::GetButtonUp(std::string_view buttonName) {
    return InputManager::GetButtonUp(buttonName, PlayerID::One);
}
