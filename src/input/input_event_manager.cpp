/*
 * Keeps a list of events that is evaluated in order each update, next to a name lookup used by the
 * create, find and delete calls. The list owns the events and the lookup holds raw pointers into
 * it, so the two have to change together. OnCreate indexes the authored events; Add and
 * DeleteEvent maintain both afterwards.
 */
#include "input/input_event_manager.h"

#include "platform/core/runtime.h"

void InputEventManager::OnCreate() {
    _eventLookup.clear();
    // With a repeated name the first event keeps the lookup entry; the later one stays in the list
    // and is still evaluated.
    for (const auto& e : _inputEvents)
        if (!_eventLookup.try_emplace(e->name, e.get()).second)
            log().Warning("An input event named '" + e->name + "' already exists in the lookup table");
}

void InputEventManager::OnUpdate() {
    // A callback may add or remove events: walk by index and hold the one running.
    for (std::size_t i = 0; i < _inputEvents.size(); ++i) {
        // The shared copy keeps the event alive even if its own callback deletes it by name. An
        // event appended by a callback is reached in the same pass, because the size is read again
        // each turn.
        std::shared_ptr<InputEvent> e = _inputEvents[i];
        e->Evaluate();
    }
}

InputEvent* InputEventManager::Add(std::string_view name) {
    if (_eventLookup.contains(name)) {
        log().Error("An input event named " + std::string(name) + " already exists");
        return nullptr;
    }
    // New events go to the end of the list, so they are evaluated after the existing ones.
    auto e = std::make_shared<InputEvent>(std::string(name));
    _inputEvents.push_back(e);
    _eventLookup.emplace(e->name, e.get());
    return e.get();
}

InputEvent* InputEventManager::CreateAxisEvent(std::string_view name, std::string_view axisName, PlayerID playerID) {
    InputEvent* e = Add(name);
    // A name already taken yields null, and the existing event is left unchanged.
    if (!e) return nullptr;
    e->eventType = InputEventType::Axis;
    e->axisName = axisName;
    e->playerID = playerID;
    return e;
}

InputEvent* InputEventManager::CreateButtonEvent(std::string_view name, std::string_view buttonName,
                                                 InputState inputState, PlayerID playerID) {
    InputEvent* e = Add(name);
    if (!e) return nullptr;
    e->eventType = InputEventType::Button;
    e->buttonName = buttonName;
    e->inputState = inputState;
    e->playerID = playerID;
    return e;
}

InputEvent* InputEventManager::CreateKeyEvent(std::string_view name, engine::KeyCode key, InputState inputState) {
    InputEvent* e = Add(name);
    if (!e) return nullptr;
    e->eventType = InputEventType::Key;
    e->keyCode = key;
    e->inputState = inputState;
    return e;
}

// The event keeps its defaults, a key event on KeyCode::None for Pressed, until the caller fills
// it in.
InputEvent* InputEventManager::CreateEmptyEvent(std::string_view name) { return Add(name); }

void InputEventManager::DeleteEvent(std::string_view name) {
    auto it = _eventLookup.find(name);
    if (it == _eventLookup.end()) return;
    // Remember the pointer before erasing the lookup entry: the list is searched by identity, so
    // another event with the same name is not removed.
    InputEvent* e = it->second;
    _eventLookup.erase(it);
    std::erase_if(_inputEvents, [e](const auto& p) { return p.get() == e; });
}

InputEvent* InputEventManager::GetEvent(std::string_view name) const {
    auto it = _eventLookup.find(name);
    return it == _eventLookup.end() ? nullptr : it->second;
}

InputEvent* InputEventManager::GetEvent(int index) const {
    if (index < 0 || index >= EventCount()) return nullptr;
    return _inputEvents[static_cast<std::size_t>(index)].get();
}
