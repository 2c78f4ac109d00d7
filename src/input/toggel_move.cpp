/*
 * Plays one of two fixed animator states on request; without an animator, requests do nothing.
 */
#include "input/toggel_move.h"

#include "platform/anim/animator.h"

void ToggelMove::OnCreate() { anim = GetComponent<engine::Animator>(); }

void ToggelMove::MoveRight() {
    if (anim) anim->Play(kRightState);
}

void ToggelMove::MoveLeft() {
    if (anim) anim->Play(kLeftState);
}
