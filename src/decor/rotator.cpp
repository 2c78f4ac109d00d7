/*
 * Scales `dir` by speed and frame time: (0, 1, 0) at 100 over 0.02 s turns 2 degrees about y.
 */
#include "decor/rotator.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void Rotator::OnUpdate() { transform().Rotate(dir * (speed * time().deltaTime()), engine::Space::Self); }

void Rotator::Register(engine::TypeRegistry& r) {
    r.Component<Rotator>("Rotator").Field("dir", &Rotator::dir).Field("speed", &Rotator::speed);
}
