/*
 * Polls player One's navigation input each frame and turns it into calls on the selected object's
 * handlers. OnUpdate samples the pointer, activates the module when input calls for it, lets
 * UiService correct the selection, then runs Process. Process sends the update event, then a move,
 * then submit and cancel, each stage running only if the one before went unused. Selection and
 * repeat timing persist between frames, and the pointer must be sampled before activation is
 * judged, since that compares the last two samples.
 */
#include "input/standalone_input_module.h"

#include <vector>

#include "input/input_manager.h"
#include "platform/core/runtime.h"
#include "platform/math/mathf.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_service.h"

namespace {

constexpr float kMoveDeadZone = 0.6f;

engine::Vector2 StepOf(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Down: return {0, -1};
        case MoveDirection::None: break;
    }
    return {};
}

// None needs both components under the dead zone; otherwise the larger one decides, so (0.7, 0.2)
// is Right. A tie goes to the vertical axis: (0.7, 0.7) is Up.
MoveDirection DirectionOf(engine::Vector2 v) {
    if (std::abs(v.x) < kMoveDeadZone && std::abs(v.y) < kMoveDeadZone) return MoveDirection::None;
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

template <class F>
bool StandaloneInputModule::SendToSelected(F&& f) {
    engine::GameObject* target = selected.get();
    if (!target) return false;
    // Handlers are gathered before any is called, so one that adds a component cannot disturb the
    // walk over the component list.
    std::vector<IUINavigationHandler*> handlers;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<IUINavigationHandler*>(c.get())) handlers.push_back(h);
    bool used = false;
    // Calling f before testing used lets every handler receive the event, even after one has used
    // it.
    for (IUINavigationHandler* h : handlers) used = f(*h) || used;
    return used;
}

void StandaloneInputModule::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = InputManager::mousePosition();
}

bool StandaloneInputModule::IsModuleSupported() const {
    return m_ForceModuleActive || InputManager::mousePresent() || InputManager::touchSupported();
}

bool StandaloneInputModule::ShouldActivateModule() const {
    if (!isActiveAndEnabled()) return false;
    bool should = m_ForceModuleActive;
    should |= InputManager::GetButtonDown(m_SubmitButton, PlayerID::One);
    should |= InputManager::GetButtonDown(m_CancelButton, PlayerID::One);
    // A raw value under the move dead zone still activates the module, though it yields no move.
    should |= !engine::Mathf::Approximately(InputManager::GetAxisRaw(m_HorizontalAxis, PlayerID::One), 0.0f);
    should |= !engine::Mathf::Approximately(InputManager::GetAxisRaw(m_VerticalAxis, PlayerID::One), 0.0f);
    const engine::Vector2 d{m_MousePosition.x - m_LastMousePosition.x, m_MousePosition.y - m_LastMousePosition.y};
    should |= d.sqrMagnitude() > 0.0f;
    should |= InputManager::GetMouseButtonDown(0);
    should |= InputManager::touchCount() > 0;
    return should;
}

void StandaloneInputModule::ActivateModule() {
    active_ = true;
    m_MousePosition = InputManager::mousePosition();
    // Equal samples make the pointer delta zero, so motion from before activation does not count
    // as a pointer move this frame.
    m_LastMousePosition = m_MousePosition;
    if (!selected) selected = firstSelected;
}

void StandaloneInputModule::DeactivateModule() {
    active_ = false;
    selected = nullptr;
}

void StandaloneInputModule::OnUpdate() {
    UpdateModule();
    if (!active_ && IsModuleSupported() && ShouldActivateModule()) ActivateModule();
    // The keys belong to the topmost popup or panel: a selection left behind one (or on
    // a popup that went away) moves to the first control on top.
    if (active_) {
        engine::GameObject* focus = engine::UiService::Of(runtime()).Focus(selected.get(), firstSelected.get());
        if (focus != selected.get()) selected = focus;
        Process();
    }
    // The window frames what is selected while the player steers with keys or a pad;
    // the mouse or a finger takes the frame away until the next move.
    const engine::Vector2 moved{m_MousePosition.x - m_LastMousePosition.x, m_MousePosition.y - m_LastMousePosition.y};
    // Tested after Process, so pointer activity in the same frame as a key move wins.
    if (moved.sqrMagnitude() > 0 || InputManager::GetMouseButtonDown(0) || InputManager::touchCount() > 0)
        navigating_ = false;
    // Null removes only the frame; selected is kept, so the next move continues from the same
    // control.
    engine::UiService::Of(runtime()).SetSelected(active_ && navigating_ ? selected.get() : nullptr);
}

void StandaloneInputModule::OnDisable() {
    // The service may be absent, and a frame that shows another object is left in place.
    auto* ui = runtime().GetService<engine::UiService>();
    if (ui && selected && ui->selected() == selected.get()) ui->SetSelected(nullptr);
}

void StandaloneInputModule::Process() {
    const bool usedEvent = SendToSelected([](IUINavigationHandler& h) { return h.OnUpdateSelected(); });
    if (sendNavigationEvents && !usedEvent) {
        if (!SendMoveEventToSelectedObject()) SendSubmitEventToSelectedObject();
    }
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float now = time().realtimeSinceStartup();
    const engine::Vector2 move{InputManager::GetAxisRaw(m_HorizontalAxis, PlayerID::One),
                               InputManager::GetAxisRaw(m_VerticalAxis, PlayerID::One)};
    if (engine::Mathf::Approximately(move.x, 0.0f) && engine::Mathf::Approximately(move.y, 0.0f)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    bool allow = InputManager::GetButtonDown(m_HorizontalAxis, PlayerID::One) ||
                 InputManager::GetButtonDown(m_VerticalAxis, PlayerID::One);
    const bool similar = engine::Vector2::Dot(move, m_LastMoveVector) > 0;
    if (!allow) {
        // With the defaults, a held direction moves at once on the press, again after 0.5 s while
        // the count is 1, then every 1/10 s. A changed direction skips the long delay.
        if (similar && m_ConsecutiveMoveCount == 1)
            allow = now > m_PrevActionTime + m_RepeatDelay;
        else
            allow = now > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow) return false;
    const MoveDirection direction = DirectionOf(move);
    if (direction == MoveDirection::None) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    navigating_ = true;
    bool used = SendToSelected([&](IUINavigationHandler& h) { return h.OnMove(direction, move); });
    // A plain control has no handler of its own: the move goes to its neighbour that way.
    if (!used && selected) {
        if (engine::GameObject* next = engine::UiService::Of(runtime()).Neighbour(*selected, StepOf(direction))) {
            selected = next;
            used = true;
        }
    }
    // A turn of 90 degrees or more restarts the count, so this move becomes the first of a new
    // run. Timing advances even when nothing used the move, which keeps the repeat rate steady.
    if (!similar) m_ConsecutiveMoveCount = 0;
    ++m_ConsecutiveMoveCount;
    m_PrevActionTime = now;
    m_LastMoveVector = move;
    return used;
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    if (!selected) return false;
    bool used = false;
    if (InputManager::GetButtonDown(m_SubmitButton, PlayerID::One)) {
        navigating_ = true;
        used = SendToSelected([](IUINavigationHandler& h) { return h.OnSubmit(); }) || used;
        // A plain button is pressed as a click would press it.
        auto* button = selected ? selected->GetComponent<engine::Button>() : nullptr;
        // The selection is read again after the handlers ran, since they may have changed it. The
        // click is only a fallback for a submit no handler used.
        if (!used && button && button->interactable) {
            button->Click();
            used = true;
        }
    }
    // Cancel is tested even when submit was used, and has no fallback beyond the handlers.
    if (InputManager::GetButtonDown(m_CancelButton, PlayerID::One))
        used = SendToSelected([](IUINavigationHandler& h) { return h.OnCancel(); }) || used;
    return used;
}
