/*
 * Makes the animation enums and asset or component types known to the type registry passed in. The
 * two enums are registered first, then each class adds itself through its own Register.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/avatar.h"
#include "platform/anim/human_body_bones.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& r) {
    std::vector<std::pair<std::string, HumanBodyBones>> bones;
    // Built from the shared name table, so a new bone follows automatically; the loop stops before
    // LastBone, which stays unregistered.
    for (int i = 0; i < kHumanBoneCount; ++i)
        bones.emplace_back(std::string(HumanBoneName(static_cast<HumanBodyBones>(i))), static_cast<HumanBodyBones>(i));
    r.Enum<HumanBodyBones>("HumanBodyBones", std::move(bones));
    // Listed by hand, so a new goal needs an entry here too.
    r.Enum<AvatarIKGoal>("AvatarIKGoal", {{"LeftFoot", AvatarIKGoal::LeftFoot},
                                          {"RightFoot", AvatarIKGoal::RightFoot},
                                          {"LeftHand", AvatarIKGoal::LeftHand},
                                          {"RightHand", AvatarIKGoal::RightHand}});
    AnimationClip::Register(r);
    AnimatorController::Register(r);
    Avatar::Register(r);
    Animation::Register(r);
    Animator::Register(r);
}

}  // namespace engine
