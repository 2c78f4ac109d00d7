/*
 * Sets the speed of "blade2" again on each update while `anim` is set, and registers the fields
 * that drive it.
 */
#include "decor/animation_clip_speed1.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void AnimationClipSpeed1::OnUpdate() {
    if (anim) anim->SetSpeed("blade2", animSpeed);
}

void AnimationClipSpeed1::Register(engine::TypeRegistry& r) {
    r.Component<AnimationClipSpeed1>("AnimationClipSpeed1")
        .Field("anim", &AnimationClipSpeed1::anim)
        .Field("animSpeed", &AnimationClipSpeed1::animSpeed);
}
