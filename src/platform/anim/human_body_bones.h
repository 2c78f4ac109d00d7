#pragma once
// The bones of a humanoid rig that game code and the IK solver name, and the four
// limb ends that take IK goals. Scene data and scripts use the member names.

#include <string_view>

namespace engine {

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftEye,
    RightEye,
    LastBone  // the count, not a bone
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// "Hips", "LeftUpperLeg", ...; empty for LastBone.
std::string_view HumanBoneName(HumanBodyBones bone);
// LastBone when `name` names no bone.
HumanBodyBones HumanBoneFromName(std::string_view name);

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kIKGoalCount = 4;

}  // namespace engine
