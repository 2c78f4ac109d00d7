/*
 * Asks the runtime at start to destroy the whole object, not just this component, after `time`
 * seconds.
 */
#include "decor/partical_destroy.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void ParticalDestroy::OnStart() { runtime().Destroy(&gameObject(), time); }

void ParticalDestroy::Register(engine::TypeRegistry& r) {
    r.Component<ParticalDestroy>("ParticalDestroy").Field("time", &ParticalDestroy::time);
}
