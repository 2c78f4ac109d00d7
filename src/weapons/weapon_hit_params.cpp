#include "weapons/weapon_hit_params.h"

#include "weapons/record_codec.h"

namespace engine {

std::string Codec<Halberd::WeaponHitParams>::Expected() {
    return "a surface entry {\"SurfaceName\": text, \"HitDecal\": [templates], \"HitSound\": [clips]}";
}

void Codec<Halberd::WeaponHitParams>::Read(const Json& j, Halberd::WeaponHitParams& out, LoadContext& context) {
    Halberd::detail::RecordReader in(j, context, Expected(), {"SurfaceName", "HitDecal", "HitSound"});
    Halberd::WeaponHitParams p;
    in.Get("SurfaceName", p.SurfaceName);
    in.Get("HitDecal", p.HitDecal);
    in.Get("HitSound", p.HitSound);
    out = std::move(p);
}

Json Codec<Halberd::WeaponHitParams>::Write(const Halberd::WeaponHitParams& p) {
    return Json{{"SurfaceName", p.SurfaceName},
                {"HitDecal", Halberd::detail::Write(p.HitDecal)},
                {"HitSound", Halberd::detail::Write(p.HitSound)}};
}

}  // namespace engine
