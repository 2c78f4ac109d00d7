#pragma once
// One named piece of input turned into callbacks: an axis passed on every frame, or a
// button or raw key that fires when its condition holds.

#include <string>

#include "input/player_id.h"
#include "platform/core/event.h"
#include "platform/devices/key_code.h"

enum class InputEventType { Axis = 0, Button = 1, Key = 2 };
enum class InputState { Pressed = 0, Released = 1, Held = 2 };

class InputEvent {
public:
    InputEvent() : InputEvent("New Event") {}
    explicit InputEvent(std::string name) : name(std::move(name)) {}

    std::string name;
    std::string axisName;
    std::string buttonName;
    engine::KeyCode keyCode = engine::KeyCode::None;
    InputEventType eventType = InputEventType::Key;
    InputState inputState = InputState::Pressed;
    PlayerID playerID = PlayerID::One;
    engine::Event<> onAction;
    engine::Event<float> onAxis;

    void Evaluate();
};
