/*
 * Deactivates its whole object at start if the scene name contains "Garage", matched with case.
 */
#include "decor/menu_camera.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void MenuCamera::OnStart() {
    if (runtime().activeSceneName().find("Garage") != std::string::npos) gameObject().SetActive(false);
}

void MenuCamera::Register(engine::TypeRegistry& r) { r.Component<MenuCamera>("MenuCamera"); }
