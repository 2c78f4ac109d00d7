#pragma once
// The rigid-body controller's ground checks and air control.

#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct AdvancedSettings {
    float groundCheckDistance = 0.01f;         // extra length of the ground cast below the capsule
    float stickToGroundHelperDistance = 0.5f;  // extra length of the stick-to-ground cast
    float slowDownRate = 20;                   // kept with the settings; nothing reads it
    bool airControl = false;
    float shellOffset = 0;  // fraction by which the cast sphere is smaller than the capsule
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::AdvancedSettings> {
    static constexpr auto fields = std::make_tuple(
        RecordField{"groundCheckDistance", &Halberd::AdvancedSettings::groundCheckDistance},
        RecordField{"stickToGroundHelperDistance", &Halberd::AdvancedSettings::stickToGroundHelperDistance},
        RecordField{"slowDownRate", &Halberd::AdvancedSettings::slowDownRate},
        RecordField{"airControl", &Halberd::AdvancedSettings::airControl},
        RecordField{"shellOffset", &Halberd::AdvancedSettings::shellOffset});
};
