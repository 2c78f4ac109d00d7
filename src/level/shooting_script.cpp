/*
 * Finds a label at creation and writes the static targetValue to it each frame. Nothing here
 * changes that count, and without a label updates do nothing.
 */
#include "level/shooting_script.h"

#include "level/label_number.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void ShootingScript::OnCreate() { targets = GetComponentInChildren<engine::Text>(); }

void ShootingScript::OnUpdate() {
    if (targets) SetLabelNumber(*targets, "targets: ", targetValue);
}

void ShootingScript::Register(engine::TypeRegistry& r) {
    r.Component<ShootingScript>("ShootingScript")
        .Field("targets", &ShootingScript::targets)
        .StaticField("targetValue", &ShootingScript::targetValue);
}
