#include "decor/animation_clip_speed.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void AnimationClipSpeed::OnUpdate() {
    if (anim) anim->SetSpeed("blade_col1", animSpeed);
}

void AnimationClipSpeed::Register(engine::TypeRegistry& r) {
    r.Component<AnimationClipSpeed>("AnimationClipSpeed")
        .Field("anim", &AnimationClipSpeed::anim)
        .Field("animSpeed", &AnimationClipSpeed::animSpeed);
}
