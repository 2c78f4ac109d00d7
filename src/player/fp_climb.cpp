/*
 * Moves a character along a ladder from the input axes, one step for each call of Climbing. Init
 * must run first to supply the transforms and the controller. The owner decides when climbing
 * starts by setting onLadder; this code only clears it, on a jump.
 */
#include "player/fp_climb.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "player/footsteps_sound_system.h"

namespace Halberd {

void FPClimb::Init(engine::Transform& player, engine::Transform* cameraTransform,
                   engine::CharacterController* controller, engine::AudioSource* source) {
    playerTransform = &player;
    camera = cameraTransform;
    characterController = controller;
    audioSource = source;
    // playSoundCycle is itself counted down, so its configured length is kept here for restarting
    // it.
    wasPlaySoundCycle = playSoundCycle;
}

void FPClimb::Climbing(std::string_view surfaceName) {
    if (!playerTransform || !camera || !characterController) return;
    const engine::Time& time = playerTransform->runtime().time();
    const float h = UInput::GetAxis("Horizontal");
    const float v = UInput::GetAxis("Vertical");

    cameraRotation = camera->forward().y;
    // With a threshold of -0.4, a view whose vertical part is -0.5 gives -1, and pressing forward
    // then climbs down.
    const float lookSign = cameraRotation > downThreshold ? 1.0f : -1.0f;
    ladderMovement = climbDirection.normalized() * v * lookSign;
    lateralMove = playerTransform->TransformDirection({h, 0, v});
    characterController->Move((ladderMovement + lateralMove) * speed * time.deltaTime());

    // Counts only at full forward, so easing off pauses the cycle instead of restarting it. A
    // cycle configured below 0 keeps the rungs silent.
    if (v == 1 && time.time() >= playTime && playSoundCycle >= 0) {
        playSoundCycle -= time.deltaTime();
        if (playSoundCycle <= 0) {
            FootstepsSoundSystem::Play(surfaceList, surfaceName, audioSource.get());
            playSoundCycle = wasPlaySoundCycle;
        }
    }

    if (UInput::GetButtonDown("Jump")) {
        onLadder = false;
        // Keeps the trigger, which the player is still inside, from setting onLadder again before
        // the player has left it.
        useLadder = false;
    }
}

}  // namespace Halberd
