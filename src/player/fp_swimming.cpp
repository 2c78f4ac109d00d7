/*
 * Detects water around the camera, then moves the capsule and times the swim sound while isSwim is
 * set. Nothing here clears isSwim, so swimming carries on once the camera has left the entry
 * surface, until the flag is reset from outside.
 */
#include "player/fp_swimming.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "player/marking.h"

namespace Halberd {

void FPSwimming::Init(engine::Transform* camera, engine::CharacterController* controller, engine::AudioSource* source) {
    playerCamera = camera;
    characterController = controller;
    audioSource = source;
    // playSoundSpeed doubles as the running countdown, so its full value is kept here for
    // restarting it. Init must run before the countdown has begun.
    wasplaySoundSpeed = playSoundSpeed;
}

void FPSwimming::Swimming() {
    if (!playerCamera) return;
    engine::Runtime& runtime = playerCamera->runtime();
    for (engine::Collider* collider : engine::PhysicsWorld::Of(runtime).OverlapSphere(playerCamera->position(), 0.1f)) {
        const Marking* mark = collider->GetComponent<Marking>();
        if (!mark || !mark->CompareMark(MarkItem::EnterWater)) continue;
        if (audioSource && landWaterSound) audioSource->PlayOneShot(landWaterSound);
        waterState = WaterState::In;
        isSwim = true;
    }
    if (!isSwim || !characterController) return;
    const float dt = runtime.time().deltaTime();
    if (UInput::GetButton("Jump")) characterController->Move(engine::Vector3::up() * speed * dt);
    const float h = UInput::GetAxis("Horizontal");
    const float v = UInput::GetAxis("Vertical");
    if (h != 0 || v != 0) {
        // Only a full push swims: a stick short of the rim floats in place.
        if (v == 1) characterController->Move(playerCamera->forward() * speed * dt);
        if (v == -1) characterController->Move(-playerCamera->forward() * speed * dt);
        SwimSound(waterState == WaterState::In ? inWaterSound : outWaterSound);
    }
}

// Counts down only while a direction is pushed, so the first sound comes after a full interval.
// With an interval of 1 and 0.25 s frames it plays on the fourth call and starts again from 1,
// even if the clip is null.
void FPSwimming::SwimSound(const std::shared_ptr<engine::AudioClip>& clip) {
    playSoundSpeed -= playerCamera->runtime().time().deltaTime();
    if (playSoundSpeed > 0) return;
    if (audioSource && clip) audioSource->PlayOneShot(clip);
    playSoundSpeed = wasplaySoundSpeed;
}

}  // namespace Halberd
