#pragma once
// The footstep sounds of one surface, found by its physics material's name.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "player/record_codec.h"

namespace Halberd {

struct FootstepSurface {
    std::string SurfaceName;
    std::vector<std::shared_ptr<engine::AudioClip>> FootStepsSound;
};

template <>
struct RecordFields<FootstepSurface> {
    static constexpr auto fields = std::make_tuple(RecordField{"SurfaceName", &FootstepSurface::SurfaceName},
                                                   RecordField{"FootStepsSound", &FootstepSurface::FootStepsSound});
};

}  // namespace Halberd
