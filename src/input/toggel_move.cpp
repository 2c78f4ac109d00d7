#include "input/toggel_move.h"

#include "platform/anim/animation.h"

void ToggelMove::OnCreate() { anim = GetComponent<engine::Animation>(); }

void ToggelMove::MoveRight() {
    if (anim) anim->Play(kRightState);
}

void ToggelMove::MoveLeft() {
    if (anim) anim->Play(kLeftState);
}
