#include "weapons/crosshair_param.h"

#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/object_writer.h"

namespace engine {

std::string Codec<Halberd::UI::CrosshairParam>::Expected() {
    return "a crosshair entry {\"state\": text, \"force\": factor, \"speed\": units per second}";
}

void Codec<Halberd::UI::CrosshairParam>::Read(const Json& j, Halberd::UI::CrosshairParam& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"state", "force", "speed"});
    Halberd::UI::CrosshairParam p;
    in.Optional("state", p.state);
    in.Optional("force", p.force);
    in.Optional("speed", p.speed);
    out = std::move(p);
}

Json Codec<Halberd::UI::CrosshairParam>::Write(const Halberd::UI::CrosshairParam& p) {
    return ObjectWriter().Put("state", p.state).Put("force", p.force).Put("speed", p.speed).Take();
}

std::string Codec<Halberd::UI::CrosshairVectors>::Expected() {
    return "crosshair arm targets {\"up\", \"down\", \"left\", \"right\": [x, y, z]}";
}

void Codec<Halberd::UI::CrosshairVectors>::Read(const Json& j, Halberd::UI::CrosshairVectors& out,
                                                LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"up", "down", "left", "right"});
    Halberd::UI::CrosshairVectors v;
    in.Optional("up", v.up);
    in.Optional("down", v.down);
    in.Optional("left", v.left);
    in.Optional("right", v.right);
    out = v;
}

Json Codec<Halberd::UI::CrosshairVectors>::Write(const Halberd::UI::CrosshairVectors& v) {
    return ObjectWriter().Put("up", v.up).Put("down", v.down).Put("left", v.left).Put("right", v.right).Take();
}

}  // namespace engine
