#pragma once
// The 32 layers a scene object can sit on (GameObject::layer() is the index) and the
// masks physics queries filter with: bit N of a mask stands for layer N. Scene files and
// scripts name layers by these names too.

#include <initializer_list>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // The first ones every project has...
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;  // skipped by ray casts unless a mask names it
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    // ...and the game's own.
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int Weapon = 10;
    static constexpr int Pickup = 11;
    static constexpr int Ragdoll = 12;
    static constexpr int Level = 13;

    static constexpr int AllLayers = ~0;
    // What a query sees unless told otherwise: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index outside 0..31.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; names no layer has add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static constexpr int MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1 << layer : 0; }
};

}  // namespace engine
