#include "weapons/bullet_spread_param.h"

#include "weapons/record_codec.h"

namespace engine {

std::string Codec<Halberd::BulletSpreadParam>::Expected() {
    return "a spread entry {\"state\": text, \"minX\", \"maxX\", \"minY\", \"maxY\": degrees}";
}

void Codec<Halberd::BulletSpreadParam>::Read(const Json& j, Halberd::BulletSpreadParam& out, LoadContext& context) {
    Halberd::detail::RecordReader in(j, context, Expected(), {"state", "maxX", "minX", "maxY", "minY"});
    Halberd::BulletSpreadParam p;
    in.Get("state", p.state);
    in.Get("maxX", p.maxX);
    in.Get("minX", p.minX);
    in.Get("maxY", p.maxY);
    in.Get("minY", p.minY);
    out = std::move(p);
}

Json Codec<Halberd::BulletSpreadParam>::Write(const Halberd::BulletSpreadParam& p) {
    return Json{{"state", p.state}, {"maxX", p.maxX}, {"minX", p.minX}, {"maxY", p.maxY}, {"minY", p.minY}};
}

}  // namespace engine
