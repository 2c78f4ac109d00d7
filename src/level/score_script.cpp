/*
 * Looks up the label once by object name, then writes the static scoreValue to it each frame; with
 * no such object or label, updates do nothing.
 */
#include "level/score_script.h"

#include "level/label_number.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void ScoreScript::OnCreate() {
    engine::GameObject* o = runtime().Find("Score");
    score = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
}

void ScoreScript::OnUpdate() {
    if (score) SetLabelNumber(*score, " ", scoreValue);
}

void ScoreScript::Register(engine::TypeRegistry& r) {
    r.Component<ScoreScript>("ScoreScript")
        .Field("score", &ScoreScript::score)
        .StaticField("scoreValue", &ScoreScript::scoreValue);
}
