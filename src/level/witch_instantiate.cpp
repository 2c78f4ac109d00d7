/*
 * Creates one copy of the witch template at this object's own position and rotation on start;
 * without a template it does nothing.
 */
#include "level/witch_instantiate.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void WitchInstantiate::OnStart() {
    if (WitchInsta) runtime().Instantiate(*WitchInsta, transform().position(), transform().rotation());
}

void WitchInstantiate::Register(engine::TypeRegistry& r) {
    r.Component<WitchInstantiate>("WitchInstantiate")
        .Field("WitchInsta", &WitchInstantiate::WitchInsta)
        .Field("raise", &WitchInstantiate::raise);
}
