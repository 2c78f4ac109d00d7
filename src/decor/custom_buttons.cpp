/*
 * Passes the requested state straight to the button's object, and does nothing when no button is
 * set in the scene.
 */
#include "decor/custom_buttons.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void CustomButtons::ShowButton(bool state) {
    if (customButton) customButton->SetActive(state);
}

void CustomButtons::Register(engine::TypeRegistry& r) {
    r.Component<CustomButtons>("CustomButtons")
        .Field("customButton", &CustomButtons::customButton)
        .Operation("ShowButton", &CustomButtons::ShowButton);
}
