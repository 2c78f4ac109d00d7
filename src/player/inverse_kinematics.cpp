/*
 * Drives an animator's foot and look-at goals from ray hits and a target transform. Init must run
 * first: it stores the animator, finds the foot bones and builds the ray's layer mask, and until
 * then both IK methods return at once. FootIK reads one weight per foot from the animator and
 * hands each foot to PlaceFoot, while HeadIK works independently of the feet.
 */
#include "player/inverse_kinematics.h"

#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace Halberd {

void InverseKinematics::Init(engine::Animator* body) {
    animator = body;
    leftFoot = body ? body->GetBoneTransform(engine::HumanBodyBones::LeftFoot) : nullptr;
    rightFoot = body ? body->GetBoneTransform(engine::HumanBodyBones::RightFoot) : nullptr;
    // Every layer but "Player", so the feet never stand on the player's own capsule. A
    // level without that layer excludes nothing.
    const int player = engine::Layers::NameToLayer("Player");
    // Despite its name this is the mask of layers the ray may hit: with "Player" at layer 8, only
    // bit 8 is cleared.
    ignoreLayer = player < 0 ? engine::Layers::AllLayers : ~(1 << player);
}

void InverseKinematics::FootIK() {
    if (!active || !footIKActive || !animator) return;
    engine::Animator& body = *animator;
    leftFootWeight = body.GetFloat("IK Left Foot");
    rightFootWeight = body.GetFloat("IK Right Foot");
    PlaceFoot(engine::AvatarIKGoal::LeftFoot, leftFootPivot.get(), leftFoot.get(), leftFootWeight);
    PlaceFoot(engine::AvatarIKGoal::RightFoot, rightFootPivot.get(), rightFoot.get(), rightFootWeight);
}

void InverseKinematics::PlaceFoot(engine::AvatarIKGoal goal, const engine::Transform* pivot,
                                  const engine::Transform* bone, float weight) {
    engine::Animator& body = *animator;
    body.SetIKPositionWeight(goal, weight);
    body.SetIKRotationWeight(goal, weight);
    // A missing pivot or bone, or no ground within reach, leaves the goal's position and rotation
    // unset in this call.
    if (!pivot || !bone) return;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(body.runtime())
             .Raycast(pivot->position(), engine::Vector3::down(), hit, kGroundReach, ignoreLayer,
                      engine::QueryTriggerInteraction::Ignore))
        return;
    const engine::Quaternion boneRotation = bone->rotation();
    // Tilts the foot by the turn that takes the bone's up axis onto the ground normal, applied on
    // top of the animated rotation.
    engine::Quaternion rotation = engine::Quaternion::FromToRotation(bone->up(), hit.normal) * boneRotation;
    rotation.y = boneRotation.y;  // the foot keeps the heading the animation gave it
    const engine::Vector3 bonePosition = bone->position();
    // Only the height comes from the ground: with a hit at 0.2 and offsetY 0.1 the goal sits at
    // 0.3, under the animated x and z.
    const engine::Vector3 position =
        engine::Vector3{bonePosition.x, hit.point.y, bonePosition.z} + engine::Vector3::up() * offsetY;
    body.SetIKPosition(goal, position);
    // Overwriting the y component breaks the quaternion's unit length, so it is normalized before
    // use.
    body.SetIKRotation(goal, rotation.normalized());
}

void InverseKinematics::HeadIK() {
    if (!active || !headIKActive || !animator) return;
    engine::Animator& body = *animator;
    body.SetLookAtWeight(upperBodyIKWeight, bodyIKWeight, headIKWeight, eyesIKWeight, clampWeight);
    if (lookTarget) body.SetLookAtPosition(lookTarget->position());
}

}  // namespace Halberd
