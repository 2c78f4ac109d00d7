#pragma once
// Turns the input manager's navigation axes and buttons into UI events for the selected
// element: update, move (with repeat), submit and cancel. Pointer input reaches the UI
// by other means (the touch-controls layer's taps), so this module sends none.
//
// A selection with no handler of its own for an event gets the UI's plain behaviour: a
// move selects the nearest control that way (UiService::Neighbour), submit clicks a
// Button. While the player steers with keys or a pad the selection is mirrored into
// UiService, which the window frames.

#include <string>

#include "input/i_ui_navigation_handler.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

class StandaloneInputModule : public engine::Component {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    static void Register(engine::TypeRegistry& registry);

    float m_PrevActionTime = 0.0f;
    engine::Vector2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    engine::Vector2 m_LastMousePosition;
    engine::Vector2 m_MousePosition;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10.0f;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

    // The event system's selection: handlers on this object receive the events.
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> firstSelected;
    bool sendNavigationEvents = true;

    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void SetAllowActivationOnMobileDevice(bool v) { m_ForceModuleActive = v; }

    void UpdateModule();
    bool IsModuleSupported() const;
    bool ShouldActivateModule() const;
    void ActivateModule();
    void DeactivateModule();
    void Process();

    // Runs the module as its event system would: activates it when it should, then
    // updates and processes it every frame.
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    template <class F>
    bool SendToSelected(F&& f);
    bool active_ = false;
    bool navigating_ = false;  // the last say was a key's or a pad's, not the pointer's
};
