#pragma once
// The footstep sounds of one surface, found by its physics material's name.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct FootstepSurface {
    std::string SurfaceName;
    std::vector<std::shared_ptr<engine::AudioClip>> FootStepsSound;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FootstepSurface> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"SurfaceName", &Halberd::FootstepSurface::SurfaceName},
                        RecordField{"FootStepsSound", &Halberd::FootstepSurface::FootStepsSound});
};
