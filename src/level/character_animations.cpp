/*
 * Plays a weapon draw on a key press through an animator found at start. The IsDraw flag is
 * cleared here only at start, so it stays set after the first press.
 */
#include "level/character_animations.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void CharacterAnimations::OnStart() {
    anim = GetComponentInChildren<engine::Animator>();
    if (anim) anim->SetBool("IsDraw", false);
}

void CharacterAnimations::OnUpdate() {
    if (!anim || !runtime().devices().GetKeyDown(engine::KeyCode::RightControl)) return;
    anim->SetTrigger("DrawTrigger");
    anim->SetBool("IsDraw", true);
}

void CharacterAnimations::Register(engine::TypeRegistry& r) {
    r.Component<CharacterAnimations>("CharacterAnimations").Field("anim", &CharacterAnimations::anim);
}
