#pragma once
// One band of the fall table: a fall higher than `minHeight` and lower than `maxHeight`
// (both exclusive) costs `damage`. Every band a fall lies in applies.

#include "platform/scene_io/record_codec.h"

namespace Halberd {

struct FallDamage {
    float minHeight = 0;
    float maxHeight = 0;
    int damage = 0;
};

// The name the health's fall table is declared with (its own FallDamage step hides the type).
using FallDamageBand = FallDamage;

}  // namespace Halberd

template <>
struct engine::RecordFields<Halberd::FallDamage> {
    static constexpr auto fields = std::make_tuple(RecordField{"minHeight", &Halberd::FallDamage::minHeight},
                                                   RecordField{"maxHeight", &Halberd::FallDamage::maxHeight},
                                                   RecordField{"damage", &Halberd::FallDamage::damage});
};
