#include "weapons/weapon_hit_params.h"

#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/object_writer.h"

namespace engine {

std::string Codec<Halberd::WeaponHitParams>::Expected() {
    return "a surface entry {\"SurfaceName\": text, \"HitDecal\": [templates], \"HitSound\": [clips]}";
}

void Codec<Halberd::WeaponHitParams>::Read(const Json& j, Halberd::WeaponHitParams& out, LoadContext& context) {
    const ObjectReader in(j, context, Expected(), {"SurfaceName", "HitDecal", "HitSound"});
    Halberd::WeaponHitParams p;
    in.Optional("SurfaceName", p.SurfaceName);
    in.Optional("HitDecal", p.HitDecal);
    in.Optional("HitSound", p.HitSound);
    out = std::move(p);
}

Json Codec<Halberd::WeaponHitParams>::Write(const Halberd::WeaponHitParams& p) {
    return ObjectWriter()
        .Put("SurfaceName", p.SurfaceName)
        .Put("HitDecal", p.HitDecal)
        .Put("HitSound", p.HitSound)
        .Take();
}

}  // namespace engine
