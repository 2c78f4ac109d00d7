#pragma once
// A UI button. Scene data wires onClick to operations of other components; the
// windowed front end calls Click when the player presses it, scripts and tests call
// it directly.

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class TypeRegistry;

class Button final : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // Runs the click handlers, but only as a player could press it: interactable,
    // enabled and on a shown object.
    void Click();

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
