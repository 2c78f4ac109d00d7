/*
 * Forwards polls by name to a single InputController found on the first poll. The outcome of that
 * lookup is kept in process-wide state shared by the static methods; with no controller to ask,
 * axes read 0 and buttons read false.
 */
#include "input/u_input.h"

#include "input/input_controller.h"
#include "input/input_manager.h"
#include "input/standalone_controller.h"

namespace {

// `resolved` is separate from the reference so that a lookup that found nothing is remembered too
// and not repeated.
struct FacadeState {
    bool resolved = false;
    engine::Ref<InputController> controller;
    // The controller keeps no state of its own, so once its object is gone its answers
    // still come from the manager; this stand-in gives them without touching freed memory.
    bool wasStandalone = false;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

StandaloneController& Detached() {
    static StandaloneController detached;
    return detached;
}

}  // namespace

// The type is noted while the object is alive, since it cannot be asked afterwards. Once the
// reference is empty, a StandaloneController is replaced by the detached one; any other type
// yields null.
InputController* UInput::Resolve() {
    FacadeState& s = State();
    if (!s.resolved) {
        s.resolved = true;
        InputController* found = InputController::Instance();
        s.controller = found;
        s.wasStandalone = dynamic_cast<StandaloneController*>(found) != nullptr;
    }
    if (InputController* live = s.controller.get()) return live;
    return s.wasStandalone ? &Detached() : nullptr;
}

// Does not trigger the lookup, so asking early cannot fix the outcome before a controller exists.
InputController* UInput::inputController() { return State().resolved ? Resolve() : nullptr; }

void UInput::ResetProcessState() {
    State() = FacadeState{};
    InputController::ResetProcessState();
}

float UInput::GetAxis(std::string_view axisName) {
    InputController* c = Resolve();
    return c ? c->GetAxis(axisName) : 0.0f;
}
float UInput::GetAxisRaw(std::string_view axisName) {
    InputController* c = Resolve();
    return c ? c->GetAxisRaw(axisName) : 0.0f;
}
bool UInput::GetButton(std::string_view buttonName) {
    InputController* c = Resolve();
    return c && c->GetButton(buttonName);
}
bool UInput::GetButtonDown(std::string_view buttonName) {
    InputController* c = Resolve();
    return c && c->GetButtonDown(buttonName);
}
bool UInput::GetButtonUp(std::string_view buttonName) {
    InputController* c = Resolve();
    return c && c->GetButtonUp(buttonName);
}
