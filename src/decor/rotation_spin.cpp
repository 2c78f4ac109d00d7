/*
 * Turns the object on each update by up to six separate rotations, one for each set flag. The
 * angle is scaled by the frame's time, so the spin does not depend on frame rate: speed 90 over
 * 0.1 s is 9 degrees.
 */
#include "decor/rotation_spin.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void RotationSpin::OnUpdate() {
    const float angle = speed * time().deltaTime();
    engine::Transform& t = transform();
    // Turns about different axes do not commute, so with several flags set the order of these
    // lines shapes the motion.
    if (ForwardX) t.Rotate(engine::Vector3::right(), angle, engine::Space::Self);
    if (ForwardY) t.Rotate(engine::Vector3::up(), angle, engine::Space::Self);
    if (ForwardZ) t.Rotate(engine::Vector3::forward(), angle, engine::Space::Self);
    if (ReverseX) t.Rotate(engine::Vector3::right(), -angle, engine::Space::Self);
    if (ReverseY) t.Rotate(engine::Vector3::up(), -angle, engine::Space::Self);
    if (ReverseZ) t.Rotate(engine::Vector3::forward(), -angle, engine::Space::Self);
}

void RotationSpin::Register(engine::TypeRegistry& r) {
    r.Component<RotationSpin>("RotationSpin")
        .Field("speed", &RotationSpin::speed)
        .Field("ForwardX", &RotationSpin::ForwardX)
        .Field("ForwardY", &RotationSpin::ForwardY)
        .Field("ForwardZ", &RotationSpin::ForwardZ)
        .Field("ReverseX", &RotationSpin::ReverseX)
        .Field("ReverseY", &RotationSpin::ReverseY)
        .Field("ReverseZ", &RotationSpin::ReverseZ);
}
