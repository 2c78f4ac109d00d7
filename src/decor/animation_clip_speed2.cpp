/*
 * Sets the speed of "arm" again on each update while `anim` is set, and registers the fields that
 * drive it.
 */
#include "decor/animation_clip_speed2.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void AnimationClipSpeed2::OnUpdate() {
    if (anim) anim->SetSpeed("arm", animSpeed);
}

void AnimationClipSpeed2::Register(engine::TypeRegistry& r) {
    r.Component<AnimationClipSpeed2>("AnimationClipSpeed2")
        .Field("anim", &AnimationClipSpeed2::anim)
        .Field("animSpeed", &AnimationClipSpeed2::animSpeed);
}
