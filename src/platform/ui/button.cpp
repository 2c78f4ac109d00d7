/*
 * Guards the click event: while the button is non-interactable, unattached or inactive, a click
 * returns before onClick and no handler runs.
 */
#include "platform/ui/button.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Button::Click() {
    if (!interactable || !attached() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Register(TypeRegistry& r) {
    r.Component<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
}

}  // namespace engine
