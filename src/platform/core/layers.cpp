/*
 * Translates between layer names, indexes and masks through one fixed table, where a name's
 * position is its layer index.
 */
#include "platform/core/layers.h"

#include <array>

namespace engine {

namespace {
// Order matters: entries must line up with the constants in Layers, as "Player" at index 8 does
// with Layers::Player.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "Player",
    "Enemy",
    "Weapon",
    "Pickup",
    "Ragdoll",
    "Level",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return kNames[static_cast<std::size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name yields -1, which MaskOf turns into 0; "Player" and "Enemy" give 256 | 512 =
    // 768.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine
