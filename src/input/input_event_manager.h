/*
 * Declares the component that owns a scene's input events and evaluates them once per update. Code
 * can add, find and delete events by name beside those authored with the scene.
 */
#pragma once
// Turns named input into scene-wired callbacks, so objects react without polling.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_event.h"
#include "input/input_manager.h"
#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class InputEventManager : public engine::Component {
public:
    static void Register(engine::TypeRegistry& registry);

    // Authored with the scene, evaluated in this order every frame.
    std::vector<std::shared_ptr<InputEvent>> _inputEvents;

    int EventCount() const { return static_cast<int>(_inputEvents.size()); }
    // The create calls return a pointer the manager still owns, or null when the name is taken. It
    // is good until the event is deleted.
    InputEvent* CreateAxisEvent(std::string_view name, std::string_view axisName, PlayerID playerID);
    InputEvent* CreateButtonEvent(std::string_view name, std::string_view buttonName, InputState inputState,
                                  PlayerID playerID);
    InputEvent* CreateKeyEvent(std::string_view name, engine::KeyCode key, InputState inputState);
    InputEvent* CreateEmptyEvent(std::string_view name);
    void DeleteEvent(std::string_view name);
    InputEvent* GetEvent(std::string_view name) const;
    // Index is the position in _inputEvents, so a deletion shifts later events down; out of range
    // gives null.
    InputEvent* GetEvent(int index) const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    InputEvent* Add(std::string_view name);
    // Non-owning pointers into _inputEvents, filled by OnCreate.
    InputManager::NameTable<InputEvent*> _eventLookup;
};
