#pragma once
// Plays a footstep for the surface under the player: one clip, chosen at random, of
// every surface entry whose name is that of the ground's physics material. Entries that
// share a name all play, so a surface listed twice sounds twice.

#include <span>
#include <string_view>

#include "player/footstep_surface.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Halberd {

class FootstepsSoundSystem {
public:
    FootstepsSoundSystem() = delete;

    // The surface a ground without a physics material counts as.
    static constexpr std::string_view kNotDefined = "Not Defined";

    // The ground below the player, found by a ray straight down (triggers ignored).
    static void Play(std::span<const FootstepSurface> surfaceList, const engine::Transform& player,
                     engine::AudioSource* audioSource);
    // A surface already known (a ladder's); an empty name counts as "Not Defined".
    static void Play(std::span<const FootstepSurface> climbSurfaceList, std::string_view surfaceName,
                     engine::AudioSource* audioSource);
};

}  // namespace Halberd
