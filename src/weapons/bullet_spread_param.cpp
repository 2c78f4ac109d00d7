#include "weapons/bullet_spread_param.h"

#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/object_writer.h"

namespace engine {

std::string Codec<Halberd::BulletSpreadParam>::Expected() {
    return "a spread entry {\"state\": text, \"minX\", \"maxX\", \"minY\", \"maxY\": degrees}";
}

void Codec<Halberd::BulletSpreadParam>::Read(const Json& j, Halberd::BulletSpreadParam& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"state", "maxX", "minX", "maxY", "minY"});
    Halberd::BulletSpreadParam p;
    in.Optional("state", p.state);
    in.Optional("maxX", p.maxX);
    in.Optional("minX", p.minX);
    in.Optional("maxY", p.maxY);
    in.Optional("minY", p.minY);
    out = std::move(p);
}

Json Codec<Halberd::BulletSpreadParam>::Write(const Halberd::BulletSpreadParam& p) {
    return ObjectWriter()
        .Put("state", p.state)
        .Put("maxX", p.maxX)
        .Put("minX", p.minX)
        .Put("maxY", p.maxY)
        .Put("minY", p.minY)
        .Take();
}

}  // namespace engine
