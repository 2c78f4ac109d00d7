/*
 * Polls InputManager for one configured input and turns the answer into a callback. eventType
 * picks the branch: an axis passes its current value to onAxis on every evaluation, zero included,
 * while a button or key raises onAction when the query matching inputState is true.
 */
#include "input/input_event.h"

#include "input/input_manager.h"

void InputEvent::Evaluate() {
    switch (eventType) {
        case InputEventType::Axis: onAxis.Invoke(InputManager::GetAxis(axisName, playerID)); break;
        case InputEventType::Button: {
            bool fire = false;
            // Pressed and Released follow the manager's down and up queries; Held raises onAction
            // again on each evaluation for as long as the button stays down.
            if (inputState == InputState::Pressed)
                fire = InputManager::GetButtonDown(buttonName, playerID);
            else if (inputState == InputState::Released)
                fire = InputManager::GetButtonUp(buttonName, playerID);
            else if (inputState == InputState::Held)
                fire = InputManager::GetButton(buttonName, playerID);
            if (fire) onAction.Invoke();
            break;
        }
        case InputEventType::Key: {
            bool fire = false;
            if (inputState == InputState::Pressed)
                fire = InputManager::GetKeyDown(keyCode);
            else if (inputState == InputState::Released)
                fire = InputManager::GetKeyUp(keyCode);
            else if (inputState == InputState::Held)
                fire = InputManager::GetKey(keyCode);
            if (fire) onAction.Invoke();
            break;
        }
    }
}
