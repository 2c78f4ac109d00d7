#include "input/input_frame_service.h"

#include "input/input_manager.h"
#include "platform/core/runtime.h"

void InputFrameService::OnFrameBegin() {
    InputManager* manager = InputManager::Instance();
    if (!manager || !manager->attached() || &manager->runtime() != &runtime_) return;
    // A hidden or disabled manager keeps its state frozen, as its frame step would.
    if (!manager->isActiveAndEnabled()) return;
    manager->FrameStep();
}

InputFrameService& InputFrameService::Of(engine::Runtime& runtime) {
    return runtime.GetOrAddService<InputFrameService>();
}
