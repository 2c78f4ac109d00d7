/*
 * Eases the capsule between its standing and crouched height and shifts the player with it. Init
 * has to run while the capsule stands at full height, because that height is the base for both
 * targets.
 */
#include "player/fp_crouch.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace Halberd {

void FPCrouch::Init(engine::Transform& playerTransform, engine::CharacterController* controller) {
    player = &playerTransform;
    characterController = controller;
    wasControllerHeight = controller ? controller->height() : 0.0f;
}

void FPCrouch::UpdateCrouch() {
    isCrouch = UInput::GetButton("Crouch");
    if (!characterController || !player) return;
    const float target = isCrouch ? wasControllerHeight * crouchHeight : wasControllerHeight;
    const float before = characterController->height();
    const float dt = engine::Runtime::Current()->time().deltaTime();
    // With standing height 2, crouchHeight 0.5, smooth 10 and a 0.02 s frame, the height goes from
    // 2 to 1.8 and the player drops by 0.1.
    characterController->SetHeight(engine::Mathf::Lerp(before, target, smooth * dt));
    const float change = characterController->height() - before;
    engine::Vector3 position = player->position();
    position.y += change / 2;
    player->SetPosition(position);
}

}  // namespace Halberd
