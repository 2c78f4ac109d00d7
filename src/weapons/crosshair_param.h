#pragma once
// The crosshair's entries: for a movement state, how far apart the arms stand (a factor
// on their resting distances) and how fast they move there; and the target positions of
// the four arms built from that factor.

#include <string>

#include "platform/math/vector3.h"
#include "platform/scene_io/codec.h"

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
struct Codec<Halberd::UI::CrosshairParam> {
    static std::string Expected();
    static void Read(const Json& j, Halberd::UI::CrosshairParam& out, LoadContext& context);
    static Json Write(const Halberd::UI::CrosshairParam& param);
};

template <>
struct Codec<Halberd::UI::CrosshairVectors> {
    static std::string Expected();
    static void Read(const Json& j, Halberd::UI::CrosshairVectors& out, LoadContext& context);
    static Json Write(const Halberd::UI::CrosshairVectors& vectors);
};

}  // namespace engine
