#include "weapons/crosshair_param.h"

#include "weapons/record_codec.h"

namespace engine {

std::string Codec<Halberd::UI::CrosshairParam>::Expected() {
    return "a crosshair entry {\"state\": text, \"force\": factor, \"speed\": units per second}";
}

void Codec<Halberd::UI::CrosshairParam>::Read(const Json& j, Halberd::UI::CrosshairParam& out, LoadContext& context) {
    Halberd::detail::RecordReader in(j, context, Expected(), {"state", "force", "speed"});
    Halberd::UI::CrosshairParam p;
    in.Get("state", p.state);
    in.Get("force", p.force);
    in.Get("speed", p.speed);
    out = std::move(p);
}

Json Codec<Halberd::UI::CrosshairParam>::Write(const Halberd::UI::CrosshairParam& p) {
    return Json{{"state", p.state}, {"force", p.force}, {"speed", p.speed}};
}

std::string Codec<Halberd::UI::CrosshairVectors>::Expected() {
    return "crosshair arm targets {\"up\", \"down\", \"left\", \"right\": [x, y, z]}";
}

void Codec<Halberd::UI::CrosshairVectors>::Read(const Json& j, Halberd::UI::CrosshairVectors& out,
                                                LoadContext& context) {
    Halberd::detail::RecordReader in(j, context, Expected(), {"up", "down", "left", "right"});
    Halberd::UI::CrosshairVectors v;
    in.Get("up", v.up);
    in.Get("down", v.down);
    in.Get("left", v.left);
    in.Get("right", v.right);
    out = v;
}

Json Codec<Halberd::UI::CrosshairVectors>::Write(const Halberd::UI::CrosshairVectors& v) {
    return Json{{"up", Halberd::detail::Write(v.up)},
                {"down", Halberd::detail::Write(v.down)},
                {"left", Halberd::detail::Write(v.left)},
                {"right", Halberd::detail::Write(v.right)}};
}

}  // namespace engine
