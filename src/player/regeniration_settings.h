#pragma once
// How health comes back: after `time` seconds without change, `value` every `interval`.

#include "player/record_codec.h"

namespace Halberd {

struct RegenirationSettings {
    float interval = 0;
    int value = 0;
    float time = 0;
};

template <>
struct RecordFields<RegenirationSettings> {
    static constexpr auto fields = std::make_tuple(RecordField{"interval", &RegenirationSettings::interval},
                                                   RecordField{"value", &RegenirationSettings::value},
                                                   RecordField{"time", &RegenirationSettings::time});
};

}  // namespace Halberd
