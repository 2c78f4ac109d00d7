/*
 * Writes `animSpeed` to the subclass's clip on every update, so a speed set elsewhere lasts only
 * until the next one.
 */
#include "decor/animation_clip_speed.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void ClipSpeedHold::OnUpdate() {
    if (anim) anim->SetSpeed(clip_, animSpeed);
}

namespace {

template <class T>
void RegisterClipSpeed(engine::TypeRegistry& r, std::string name) {
    // The fields live in ClipSpeedHold, so &T::anim is a pointer to a member of the base; the
    // casts make it one of T.
    r.Component<T>(std::move(name))
        .Field("anim", static_cast<engine::Ref<engine::Animation> T::*>(&T::anim))
        .Field("animSpeed", static_cast<float T::*>(&T::animSpeed));
}

}  // namespace

void AnimationClipSpeed::Register(engine::TypeRegistry& r) {
    RegisterClipSpeed<AnimationClipSpeed>(r, "AnimationClipSpeed");
}
void AnimationClipSpeed1::Register(engine::TypeRegistry& r) {
    RegisterClipSpeed<AnimationClipSpeed1>(r, "AnimationClipSpeed1");
}
void AnimationClipSpeed2::Register(engine::TypeRegistry& r) {
    RegisterClipSpeed<AnimationClipSpeed2>(r, "AnimationClipSpeed2");
}
