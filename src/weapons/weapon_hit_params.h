#pragma once
// One entry of a surface table: what a hit on a physic material of that name leaves
// behind. Every entry with the hit surface's name applies, in table order.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct WeaponHitParams {
    std::string SurfaceName;                                   // a physic material's name, matched exactly
    std::vector<engine::Ref<engine::GameObject>> HitDecal;     // templates; one at random per hit
    std::vector<std::shared_ptr<engine::AudioClip>> HitSound;  // one at random per hit
};

}  // namespace Halberd

namespace engine {

template <>
struct RecordFields<Halberd::WeaponHitParams> {
    static std::string Expected();
    static constexpr auto fields = std::make_tuple(RecordField{"SurfaceName", &Halberd::WeaponHitParams::SurfaceName},
                                                   RecordField{"HitDecal", &Halberd::WeaponHitParams::HitDecal},
                                                   RecordField{"HitSound", &Halberd::WeaponHitParams::HitSound});
};

}  // namespace engine
