/*
 * Stops game time while a layer that asks for it is enabled, and finds the button that backs out
 * of the layer. Enabling and disabling share a flag, so a layer that never stopped time doesn't
 * restart it.
 */
#include "platform/ui/ui_layer.h"

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"

namespace engine {

Button* UiLayer::cancel() const {
    if (cancelButton.empty() || !attached()) return nullptr;
    Transform* t = transform().Find(cancelButton);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

void UiLayer::OnEnable() {
    if (!pausesGame) return;
    runtime().time().SetTimeScale(0);
    paused_ = true;
}

void UiLayer::OnDisable() {
    // Tests paused_ rather than pausesGame, so clearing pausesGame while shown still restarts
    // time.
    if (!paused_) return;
    paused_ = false;
    runtime().time().SetTimeScale(1);
}

void UiLayer::Register(TypeRegistry& r) {
    r.Component<UiLayer>("UiLayer")
        .Field("holdsPointer", &UiLayer::holdsPointer)
        .Field("cancelButton", &UiLayer::cancelButton)
        .Field("pausesGame", &UiLayer::pausesGame);
}

}  // namespace engine
