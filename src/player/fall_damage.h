#pragma once
// One band of the fall table: a fall higher than `minHeight` and lower than `maxHeight`
// (both exclusive) costs `damage`. Every band a fall lies in applies.

#include "player/record_codec.h"

namespace Halberd {

struct FallDamage {
    float minHeight = 0;
    float maxHeight = 0;
    int damage = 0;
};

// The name the health's fall table is declared with (its own FallDamage step hides the type).
using FallDamageBand = FallDamage;

template <>
struct RecordFields<FallDamage> {
    static constexpr auto fields =
        std::make_tuple(RecordField{"minHeight", &FallDamage::minHeight},
                        RecordField{"maxHeight", &FallDamage::maxHeight}, RecordField{"damage", &FallDamage::damage});
};

}  // namespace Halberd
