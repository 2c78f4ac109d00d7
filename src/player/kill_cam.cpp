/*
 * Swaps the first-person view for a ragdoll and a separate camera, then swaps back. Init supplies
 * the player camera and character controller. Play repeats the whole switch on each call before
 * moving the camera by one frame's step, so it needs no started flag. Reset undoes the switch, and
 * references left empty are skipped throughout.
 */
#include "player/kill_cam.h"

#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace Halberd {

void KillCam::Init(engine::Transform* _FPSCamera, engine::CharacterController* controller) {
    playerCamera = _FPSCamera;
    characterController = controller;
}

void KillCam::DisableInterferingComponents() {
    if (characterController) characterController->SetEnabled(false);
    if (_FPSBody) _FPSBody->SetActive(false);
    if (playerCamera) playerCamera->gameObject().SetActive(false);
    SetKinematic(false);
}

void KillCam::EnableRequiredComponents() {
    if (killCamera) killCamera->gameObject().SetActive(true);
    if (playerModel) playerModel->SetActive(true);
}

void KillCam::Play() {
    DisableInterferingComponents();
    EnableRequiredComponents();
    if (!killCamera) return;
    engine::Transform& camera = *killCamera;
    const float dt = camera.runtime().time().deltaTime();
    const engine::Transform& root = camera.root();
    for (engine::Collider* collider :
         engine::PhysicsWorld::Of(camera.runtime()).OverlapSphere(camera.position(), radius)) {
        // Skips a collider sitting on the camera's own topmost object.
        if (&collider->transform() == &root) continue;
        // Read again for each collider, since an earlier one may already have moved the camera.
        const engine::Vector3 here = camera.position();
        const engine::Vector3 there = collider->transform().position();
        // The goal lies directly away from the collider, at twice the current distance, and the
        // step is 5 units per second: at 0.02 s the camera moves 0.1 for each collider that passes
        // the test.
        if (engine::Vector3::Distance(here, there) > minDistance)
            camera.SetPosition(engine::Vector3::MoveTowards(here, here + (here - there) * 2.0f, dt * 5));
    }
    if (lookAt) {
        const engine::Vector3 toward = lookAt->position() - camera.position();
        // Turns by a fraction of the remaining angle, 4% at 0.02 s, so the turn slows as the
        // camera comes to face the target.
        camera.SetRotation(
            engine::Quaternion::Slerp(camera.rotation(), engine::Quaternion::LookRotation(toward), dt * 2));
    }
}

void KillCam::Reset() {
    if (killCamera) killCamera->gameObject().SetActive(false);
    // Must come before the model is hidden, because SetKinematic passes over bodies of hidden
    // objects and they would stay non-kinematic.
    SetKinematic(true);
    if (playerModel) playerModel->SetActive(false);
    if (characterController) characterController->SetEnabled(true);
    if (playerCamera) playerCamera->gameObject().SetActive(true);
    if (_FPSBody) _FPSBody->SetActive(true);
}

void KillCam::SetKinematic(bool active) {
    if (!playerModel) return;
    // Bodies of hidden objects are left alone: on the first frame of a death the model is
    // still hidden, so the ragdoll starts falling from the next frame on.
    bodies_.clear();
    playerModel->GetComponentsInChildren(bodies_);
    for (engine::Rigidbody* body : bodies_) body->SetIsKinematic(active);
}

}  // namespace Halberd
