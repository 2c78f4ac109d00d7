#pragma once
// How health comes back: after `time` seconds without change, `value` every `interval`.

#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct RegenirationSettings {
    float interval = 0;
    int value = 0;
    float time = 0;
};

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::RegenirationSettings> {
    static constexpr auto fields = std::make_tuple(RecordField{"interval", &Halberd::RegenirationSettings::interval},
                                                   RecordField{"value", &Halberd::RegenirationSettings::value},
                                                   RecordField{"time", &Halberd::RegenirationSettings::time});
};
