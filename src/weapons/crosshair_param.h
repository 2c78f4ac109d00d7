#pragma once
// The crosshair's entries: for a movement state, how far apart the arms stand (a factor
// on their resting distances) and how fast they move there; and the target positions of
// the four arms built from that factor.

#include <string>
#include <tuple>

#include "platform/math/vector3.h"
#include "platform/scene_io/record_codec.h"

namespace Halberd::UI {

struct CrosshairParam {
    std::string state;
    float force = 0;  // spacing factor for that state
    float speed = 0;  // arm speed, local units per second
};

struct CrosshairVectors {
    engine::Vector3 up;
    engine::Vector3 down;
    engine::Vector3 left;
    engine::Vector3 right;
};

}  // namespace Halberd::UI

namespace engine {

template <>
struct RecordFields<Halberd::UI::CrosshairParam> {
    static std::string Expected();
    static constexpr auto fields = std::make_tuple(RecordField{"state", &Halberd::UI::CrosshairParam::state},
                                                   RecordField{"force", &Halberd::UI::CrosshairParam::force},
                                                   RecordField{"speed", &Halberd::UI::CrosshairParam::speed});
};

template <>
struct RecordFields<Halberd::UI::CrosshairVectors> {
    static std::string Expected();
    static constexpr auto fields = std::make_tuple(RecordField{"up", &Halberd::UI::CrosshairVectors::up},
                                                   RecordField{"down", &Halberd::UI::CrosshairVectors::down},
                                                   RecordField{"left", &Halberd::UI::CrosshairVectors::left},
                                                   RecordField{"right", &Halberd::UI::CrosshairVectors::right});
};

}  // namespace engine
