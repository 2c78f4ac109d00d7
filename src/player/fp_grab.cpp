/*
 * Runs the carry as a small state machine, stepped by Grabbing once per call: check that the
 * carried object still exists, take or drop, throw, then pull what is still held toward a point
 * ahead of the camera. isGrab, grabObject and grabBody_ are set together on a grab and cleared
 * together by Release, so the later steps can rely on isGrab alone.
 */
#include "player/fp_grab.h"

#include "input/u_input.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "player/marking.h"
#include "player/player_inventory.h"

namespace Halberd {

void FPGrab::Init(engine::Transform* cameraTransform, PlayerInventory* inventory) {
    camera = cameraTransform;
    playerInventory = inventory;
    isGrab = false;
}

// A null body skips the physics settings and just clears the carry state, which is what a
// destroyed object needs.
void FPGrab::Release(engine::Rigidbody* body) {
    if (body) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
    grabObject = nullptr;
    grabBody_ = nullptr;
    isGrab = false;
}

void FPGrab::Grabbing() {
    if (!camera) return;
    // A carried object destroyed meanwhile is simply no longer carried.
    if (isGrab && (!grabObject || !grabBody_)) Release(nullptr);

    if (UInput::GetButtonDown("Action_2")) {
        if (!isGrab) {
            engine::PhysicsWorld& world = engine::PhysicsWorld::Of(camera->runtime());
            if (world.Raycast(camera->position(), camera->forward(), raycastHit, range) && raycastHit.collider) {
                engine::GameObject& hitObject =
                    raycastHit.transform ? raycastHit.transform->gameObject() : raycastHit.collider->gameObject();
                const Marking* mark = hitObject.GetComponent<Marking>();
                engine::Rigidbody* body = hitObject.GetComponent<engine::Rigidbody>();
                // Only a physics object can be carried: a marked object without a body stays put.
                if (mark && mark->CompareMark(MarkItem::Grab) && body) {
                    grabObject = &hitObject;
                    grabBody_ = body;
                    body->SetUseGravity(false);
                    body->SetIsKinematic(useIsKinematic);
                    isGrab = true;
                }
            }
        } else {
            Release(grabBody_.get());
        }
    }

    if (isGrab && UInput::GetButtonDown("Fire")) {
        // The body is fetched first because Release clears grabBody_. Release also has to come
        // before the push, since a kinematic body does not respond to forces.
        engine::Rigidbody* body = grabBody_.get();
        Release(body);
        body->AddForce(camera->forward() * throwForce, engine::ForceMode::Impulse);
    }

    if (isGrab) {
        if (playerInventory) playerInventory->DeactivateActiveWeapon();
        engine::Transform& carried = grabObject->transform();
        const engine::Vector3 hold = camera->position() + camera->forward() * rangeObject;
        // At a 0.02 s frame t is 0.14, so an object 1 m from the hold point moves 0.14 m and
        // trails the view instead of snapping to it.
        const float t = camera->runtime().time().deltaTime() * 7;
        carried.SetPosition(engine::Vector3::Lerp(carried.position(), hold, t));
    }
}

}  // namespace Halberd
