#pragma once
// The bone map of a humanoid body: which child object of the animated body is which
// human bone. A data asset, shared by every body built the same way:
//
//   {"type": "Avatar", "name": "Soldier", "bones": {"Hips": "Hips",
//    "LeftUpperLeg": "Hips/LeftUpperLeg", "Head": "Head", ...}}
//
// A value is a path below the animator's object ("Hips/Spine"); a plain name is also
// looked for anywhere below it. Bones left out are unmapped.

#include <array>
#include <string>

#include "platform/anim/human_body_bones.h"
#include "platform/scene_io/asset.h"
#include "platform/scene_io/codec.h"

namespace engine {

class TypeRegistry;

struct HumanBoneMap {
    std::array<std::string, kHumanBoneCount> paths;  // by HumanBodyBones; empty when unmapped

    const std::string& operator[](HumanBodyBones bone) const { return paths[static_cast<std::size_t>(bone)]; }
    std::string& operator[](HumanBodyBones bone) { return paths[static_cast<std::size_t>(bone)]; }
    bool operator==(const HumanBoneMap&) const = default;
};

template <>
struct Codec<HumanBoneMap> {
    static std::string Expected();
    static void Read(const Json& j, HumanBoneMap& out, LoadContext& context);
    static Json Write(const HumanBoneMap& map);
};

class Avatar final : public Asset {
public:
    HumanBoneMap bones;

    bool isHuman() const;  // hips, legs and feet mapped: enough for the legs' IK

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
