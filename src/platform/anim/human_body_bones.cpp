/*
 * Maps bones to names and back through one table indexed by enum value, using a linear search for
 * the reverse. Out-of-range bones and unknown names yield an empty view and LastBone instead of
 * failing.
 */
#include "platform/anim/human_body_bones.h"

#include <array>

namespace engine {

namespace {
// Must follow the enum's order: a swapped pair would still compile but mislabel bones in both
// directions.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",      "RightFoot",
    "Spine",         "Chest",        "Neck",          "Head",         "LeftUpperArm",  "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand",     "RightHand",     "LeftEye",      "RightEye"};
}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

HumanBodyBones HumanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<HumanBodyBones>(i);
    return HumanBodyBones::LastBone;
}

}  // namespace engine
