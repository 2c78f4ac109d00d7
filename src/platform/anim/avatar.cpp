/*
 * Turns a JSON object of bone names and paths into a bone map and back, and exposes the map as an
 * asset's editable field. Reading and writing both go through the human bone name table, so a name
 * missing there cannot be loaded. An unmapped bone is an empty string throughout.
 */
#include "platform/anim/avatar.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

std::string Codec<HumanBoneMap>::Expected() {
    return "a bone map {\"Hips\": path, \"LeftFoot\": path, ...} of human bone names to paths below the body";
}

void Codec<HumanBoneMap>::Read(const Json& j, HumanBoneMap& out, LoadContext&) {
    if (!j.is_object()) throw FieldError(Expected());
    // Filled locally and moved out last, so a throw leaves `out` untouched; a successful read
    // replaces the old map instead of merging.
    HumanBoneMap map;
    for (const auto& [key, value] : j.items()) {
        const HumanBodyBones bone = HumanBoneFromName(key);
        // Must precede the indexing below: LastBone would land one past the end of the array.
        if (bone == HumanBodyBones::LastBone)
            throw FieldError::Plain(Expected() + "; \"" + key + "\" is not a human bone").At(key, {});
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            throw FieldError("a path below the body").At(key, DescribeJson(value));
        map[bone] = value.get<std::string>();
    }
    out = std::move(map);
}

Json Codec<HumanBoneMap>::Write(const HumanBoneMap& map) {
    Json j = Json::object();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        // Unmapped bones are left out because Read rejects an empty path.
        if (!map[bone].empty()) j[std::string(HumanBoneName(bone))] = map[bone];
    }
    return j;
}

bool Avatar::isHuman() const {
    for (HumanBodyBones b :
         {HumanBodyBones::Hips, HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
          HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot})
        if (bones[b].empty()) return false;
    return true;
}

void Avatar::Register(TypeRegistry& r) {
    r.Asset<Avatar>("Avatar")
        .ReadOnly("name", &Avatar::name)
        .Field("bones", &Avatar::bones)
        .ReadOnly("isHuman", &Avatar::isHuman);
}

}  // namespace engine
