/*
 * Asks the runtime to destroy the game object that carries this component, so the component goes
 * with it.
 */
#include "shell/destroy_guns.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void DestroyGuns::DestroyWeapons() { runtime().Destroy(&gameObject()); }

void DestroyGuns::Register(engine::TypeRegistry& r) {
    r.Component<DestroyGuns>("DestroyGuns").Operation("DestroyWeapons", &DestroyGuns::DestroyWeapons);
}
