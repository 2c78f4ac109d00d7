/*
 * Computes the foot and head goals of a soldier's animator. Init has to come first: it stores the
 * animator, finds the foot bones and builds the ground mask, and without an animator FootIK and
 * HeadIK return at once. FootIK runs PlaceFoot once per foot with a weight read from the animator,
 * and HeadIK passes on the look weights and the target's position.
 */
#include "ai/soldier_ik.h"

#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace Halberd::AI {

void SoldierIK::Init(engine::Animator* body) {
    animator = body;
    leftFoot = body ? body->GetBoneTransform(engine::HumanBodyBones::LeftFoot) : nullptr;
    rightFoot = body ? body->GetBoneTransform(engine::HumanBodyBones::RightFoot) : nullptr;
    // Clearing the Ragdoll bit as well keeps a foot from being planted on colliders of that layer.
    groundMask = engine::Layers::DefaultRaycastLayers & ~engine::Layers::MaskOf(engine::Layers::Enemy) &
                 ~engine::Layers::MaskOf(engine::Layers::Ragdoll);
}

void SoldierIK::FootIK() {
    if (!active || !footIKActive || !animator) return;
    engine::Animator& body = *animator;
    PlaceFoot(engine::AvatarIKGoal::LeftFoot, leftFootPivot.get(), leftFoot.get(), body.GetFloat("IK Left Foot"));
    PlaceFoot(engine::AvatarIKGoal::RightFoot, rightFootPivot.get(), rightFoot.get(), body.GetFloat("IK Right Foot"));
}

void SoldierIK::PlaceFoot(engine::AvatarIKGoal goal, const engine::Transform* pivot, const engine::Transform* bone,
                          float weight) {
    engine::Animator& body = *animator;
    body.SetIKPositionWeight(goal, weight);
    body.SetIKRotationWeight(goal, weight);
    if (!pivot || !bone) return;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(body.runtime())
             .Raycast(pivot->position(), engine::Vector3::down(), hit, kGroundReach, groundMask,
                      engine::QueryTriggerInteraction::Ignore))
        return;
    const engine::Quaternion boneRotation = bone->rotation();
    // Tilts the bone's up axis onto the ground normal; in this product the bone's own rotation
    // applies first and the tilt after it.
    engine::Quaternion rotation = engine::Quaternion::FromToRotation(bone->up(), hit.normal) * boneRotation;
    rotation.y = boneRotation.y;  // the foot keeps the heading the animation gave it
    const engine::Vector3 bonePosition = bone->position();
    // Only the height comes from the ray: ground at y = 2 with an `offsetY` of 0.1 gives a goal at
    // y = 2.1, while x and z stay with the animated bone.
    body.SetIKPosition(goal, engine::Vector3{bonePosition.x, hit.point.y + offsetY, bonePosition.z});
    // Overwriting y alone breaks the quaternion's unit length, hence the normalising.
    body.SetIKRotation(goal, rotation.normalized());
}

void SoldierIK::HeadIK() {
    if (!active || !headIKActive || !animator || !lookTarget) return;
    engine::Animator& body = *animator;
    body.SetLookAtWeight(upperBodyIKWeight, bodyIKWeight, headIKWeight, eyesIKWeight, clampWeight);
    body.SetLookAtPosition(lookTarget->position());
}

}  // namespace Halberd::AI
