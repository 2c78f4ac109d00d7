#include "tools/gun_gen/gun_writer.h"

#include <charconv>
#include <map>
#include <set>

namespace {

std::string Q(const std::string& s) { return "\"" + s + "\""; }

std::string N(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
std::string N(int v) { return std::to_string(v); }

struct Surface {
    const char* material;
    const char* decal;
    std::vector<const char*> sounds;
};
// The surfaces of the crypt: its stone, the wooden props, the skulls' bone, the flesh of
// the witch and the soldiers.
const Surface kSurfaces[] = {
    {"Stone", "StoneImpact", {"StoneHit1", "StoneHit2"}},
    {"Wood", "WoodImpact", {"WoodHit"}},
    {"Bone", "BoneImpact", {"BoneCrack1", "BoneCrack2"}},
    {"Flesh", "FleshImpact", {"FleshHit"}},
};
// Friction and bounciness of each surface.
const std::map<std::string, std::pair<float, float>> kMaterials = {
    {"Stone", {0.7f, 0.05f}}, {"Wood", {0.5f, 0.2f}}, {"Bone", {0.4f, 0.3f}}, {"Flesh", {0.8f, 0.0f}}};
// Clip lengths in seconds; any other name plays for half a second.
const std::map<std::string, float> kClipLengths = {
    {"PistolShot", 0.4f},   {"RevolverShot", 0.6f}, {"SmgShot", 0.2f},    {"RifleShot", 0.35f}, {"ShotgunShot", 0.8f},
    {"LauncherShot", 1.0f}, {"ThrowWhoosh", 0.5f},  {"SniperShot", 1.2f}, {"CannonShot", 0.9f}, {"MacheteSwing", 0.4f},
    {"EmptyClick", 0.15f},  {"StoneHit1", 0.3f},    {"StoneHit2", 0.3f},  {"WoodHit", 0.3f},    {"BoneCrack1", 0.35f},
    {"BoneCrack2", 0.35f},  {"FleshHit", 0.3f},     {"ReloadClick", 0.3f}};

std::string SurfaceTable(const std::string& indent) {
    std::string o = "[\n";
    for (std::size_t i = 0; i < std::size(kSurfaces); ++i) {
        const Surface& s = kSurfaces[i];
        o += indent + "  {\"SurfaceName\": " + Q(s.material) + ", \"HitDecal\": [" + Q(s.decal) + "], \"HitSound\": [";
        for (std::size_t k = 0; k < s.sounds.size(); ++k) o += (k ? ", " : "") + Q(s.sounds[k]);
        o += "]}" + std::string(i + 1 < std::size(kSurfaces) ? "," : "") + "\n";
    }
    return o + indent + "]";
}

std::string Record(const GunRow& g) {
    return "  {\"type\": \"Halberd::Weapon\", \"name\": " + Q(g.ObjectName()) + ", \"id\": " + Q(g.id) +
           ", \"displayName\": " + Q(g.name) + ", \"group\": " + Q(g.group) + ", \"space\": 1}";
}

std::string Spread(const GunRow& g) {
    auto entry = [](const char* state, float half) {
        return "{\"state\": " + Q(state) + ", \"minX\": " + N(-half) + ", \"maxX\": " + N(half) +
               ", \"minY\": " + N(-half / 2) + ", \"maxY\": " + N(half / 2) + "}";
    };
    return "{\"amplitudeX\": " + N(g.kick) + ", \"amplitudeZmin\": " + N(g.kick / 2) +
           ", \"amplitudeZmax\": " + N(g.kick / 2) + ", \"force\": 8, \"speed\": " + N(g.kick * 30) +
           ", \"lockCamera\": false,\n             \"bulletSpreadParams\": [" + entry("Idle", g.spreadIdle) + ",\n" +
           "               " + entry("Walk", g.spreadWalk) + ",\n               " + entry("Run", g.spreadRun) + "]}";
}

std::string GunObject(const GunRow& g, const std::string& path) {
    const std::string name = g.ObjectName();
    const std::string self = path + "/" + name;
    std::string o;
    o += "      {\"name\": " + Q(name) +
         ", \"tag\": \"Weapon\", \"layer\": \"Weapon\", \"position\": [0.25, -0.25, 0.45],\n";
    o += "       \"components\": [\n";
    o += "        {\"type\": \"Halberd::WeaponIdentifier\", \"weapon\": " + Q(name) + "},\n";
    o += "        {\"type\": \"AudioSource\", \"playOnAwake\": false},\n";
    o += "        {\"type\": \"Animator\", \"controller\": \"WeaponController\"},\n";
    o += "        {\"type\": \"Halberd::WeaponReloadSystem\", \"reloadType\": " +
         Q(g.sequential ? "Sequential" : "Default") + ", \"bulletCount\": " + N(g.magazine) +
         ", \"maxBulletCount\": " + N(g.magazine) + ", \"clipCount\": " + N(g.spare) +
         ", \"maxClipCount\": " + N(g.spare) + ",\n         ";
    if (g.sequential)
        o += "\"startTime\": " + N(g.reload1) + ", \"iterationTime\": " + N(g.reload2);
    else
        o += "\"reloadTime\": " + N(g.reload1) + ", \"emptyReloadTime\": " + N(g.reload2);
    o += ", \"LevelFailed\": " + Q(path.substr(0, path.find('/')) + "/HUD/LevelFailed") + "},\n";
    o += "        {\"type\": \"Halberd::WeaponAnimationSystem\", \"useSway\": true, \"maxYPosJump\": 0.04, "
         "\"smoothJump\": 4, \"smoothLand\": 6},\n";
    o += "        {\"type\": \"Halberd::WeaponAttackSystem\", \"attackType\": ";
    switch (g.attack) {
        case GunAttack::Ray:
            o += "\"RayCast\", \"rayBullet\": " + Q(name + "Ammo") + ", \"attackRange\": " + N(g.range);
            break;
        case GunAttack::Physics: o += "\"Physics\", \"bullet\": \"Rocket\""; break;
        case GunAttack::Throw: o += "\"Throw\", \"bullet\": \"Grenade\", \"attackRange\": " + N(g.range); break;
        case GunAttack::Melee: break;
    }
    o += ",\n         \"attackPoint\": " + Q(self + "/AttackPoint") + ", \"delay\": " + N(g.interval) +
         ", \"attackImpulse\": " + N(g.impulse) + ", \"attackSound\": " + Q(g.sound) +
         ", \"emptySound\": \"EmptyClick\",\n";
    o += "         \"muzzleFlash\": " + Q(self + "/MuzzleFlash") +
         ", \"cartridgeEjection\": " + Q(self + "/Cartridge") + ",\n";
    o += "         \"spreadSystem\": " + Spread(g) + "}\n";
    o += "       ],\n";
    o += "       \"children\": [\n";
    // The muzzle sits on the camera's axis, so shots go where the crosshair is.
    o += "        {\"name\": \"AttackPoint\", \"position\": [-0.25, 0.25, 0.5]},\n";
    o += "        {\"name\": \"MuzzleFlash\", \"position\": [0, 0.05, 0.55], \"components\": [{\"type\": "
         "\"ParticleSystem\", "
         "\"duration\": 0.05, \"loop\": false, \"playOnAwake\": false}]},\n";
    o += "        {\"name\": \"Cartridge\", \"position\": [0.05, 0.05, 0.1], \"components\": [{\"type\": "
         "\"ParticleSystem\", "
         "\"duration\": 0.4, \"loop\": false, \"playOnAwake\": false}]}\n";
    o += "       ]}";
    return o;
}

std::string MeleeObject(const GunRow& m) {
    const std::string name = m.ObjectName();
    std::string o;
    o += "      {\"name\": " + Q(name) +
         ", \"tag\": \"Weapon\", \"layer\": \"Weapon\", \"active\": false, "
         "\"position\": [0.3, -0.3, 0.4],\n";
    o += "       \"components\": [\n";
    o += "        {\"type\": \"Halberd::WeaponIdentifier\", \"weapon\": " + Q(name) + "},\n";
    o += "        {\"type\": \"AudioSource\", \"playOnAwake\": false},\n";
    o += "        {\"type\": \"BoxCollider\", \"size\": [0.08, 0.08, 0.7], \"center\": [0, 0, 0.35]},\n";
    o += "        {\"type\": \"Rigidbody\", \"isKinematic\": true, \"useGravity\": false},\n";
    o += "        {\"type\": \"Halberd::MeleeWeapon\", \"damage\": " + N(m.damage) + ", \"force\": " + N(m.impulse) +
         ",\n         \"weaponHitSurface\": " + SurfaceTable("         ") + "}\n";
    o += "       ]}";
    return o;
}

std::string Hud(const GunRow& g, const std::string& root) {
    const std::string cross = root + "/HUD/Crosshair";
    std::string o;
    o += "  {\"name\": \"HUD\", \"layer\": \"UI\", \"children\": [\n";
    o += "    {\"name\": \"LevelFailed\", \"active\": false, \"components\": [{\"type\": \"Text\", \"text\": "
         "\"Out of ammunition\", \"fontSize\": 40}]},\n";
    o += "    {\"name\": \"Crosshair\", \"components\": [\n";
    o += "      {\"type\": \"Halberd::UI::Crosshair\", \"inventory\": " + Q(root) + ", \"up\": " + Q(cross + "/Up") +
         ", \"down\": " + Q(cross + "/Down") + ", \"left\": " + Q(cross + "/Left") +
         ", \"right\": " + Q(cross + "/Right") + ",\n";
    o += "       \"crosshairParam\": [{\"state\": \"Idle\", \"force\": 1, \"speed\": 60}, {\"state\": \"Walk\", "
         "\"force\": " +
         N(g.crossWalk) + ", \"speed\": 60}, {\"state\": \"Run\", \"force\": " + N(g.crossRun) +
         ", \"speed\": 80}]}],\n";
    o += "     \"children\": [\n";
    o += "      {\"name\": \"Up\", \"position\": [0, 16, 0], \"components\": [{\"type\": \"Image\"}]},\n";
    o += "      {\"name\": \"Down\", \"position\": [0, -16, 0], \"components\": [{\"type\": \"Image\"}]},\n";
    o += "      {\"name\": \"Left\", \"position\": [-16, 0, 0], \"components\": [{\"type\": \"Image\"}]},\n";
    o += "      {\"name\": \"Right\", \"position\": [16, 0, 0], \"components\": [{\"type\": \"Image\"}]}\n";
    o += "     ]}\n";
    o += "  ]}";
    return o;
}

}  // namespace

std::string GunWriter::GunTag(int index) {
    if (index == 0) return "Player";
    if (index <= 9) return "Player" + std::to_string(index + 1);
    if (index <= 13) return "Snipers";
    if (index == 14) return "SpecialPlayer";
    return "SpecialPlayer" + std::to_string(index - 13);
}

std::string GunWriter::Assets(const GunTable& table) {
    std::set<std::string> clips;
    for (const auto& [name, length] : kClipLengths) clips.insert(name);
    for (const GunRow& g : table.guns) clips.insert(g.sound);
    clips.insert(table.melee.sound);

    std::string o = "{\"assets\": [\n";
    o += "  {\"type\": \"PhysicMaterial\", \"name\": \"Stone\", \"friction\": " + N(kMaterials.at("Stone").first) +
         ", \"bounciness\": " + N(kMaterials.at("Stone").second) + "},\n";
    for (const char* m : {"Wood", "Bone", "Flesh"})
        o += "  {\"type\": \"PhysicMaterial\", \"name\": " + Q(m) + ", \"friction\": " + N(kMaterials.at(m).first) +
             ", \"bounciness\": " + N(kMaterials.at(m).second) + "},\n";
    for (const std::string& clip : clips) {
        auto it = kClipLengths.find(clip);
        o += "  {\"type\": \"AudioClip\", \"name\": " + Q(clip) +
             ", \"length\": " + N(it == kClipLengths.end() ? 0.5f : it->second) + "},\n";
    }
    for (const GunRow& g : table.guns) {
        if (g.attack != GunAttack::Ray) continue;
        o += "  {\"type\": \"Halberd::RayBullet\", \"name\": " + Q(g.ObjectName() + "Ammo") +
             ", \"model\": " + Q(g.name) + ", \"damage\": " + N(g.damage) + ", \"numberbullet\": " + N(g.pellets) +
             ", \"variance\": " + N(g.scatter) + ",\n   \"bulletHitEffects\": " + SurfaceTable("   ") + "},\n";
    }
    for (const GunRow& g : table.guns) o += Record(g) + ",\n";
    o += Record(table.melee) + "\n";
    return o + "]}\n";
}

std::string GunWriter::Rig(const GunTable& table, int index) {
    const GunRow& g = table.guns[static_cast<std::size_t>(index)];
    const std::string root = "GunRig" + std::to_string(index);
    std::string o;
    o += "{\"object\": {\"tag\": " + Q(GunTag(index)) + ", \"layer\": \"Player\",\n";
    o += " \"components\": [\n";
    o += "  {\"type\": \"CharacterController\", \"height\": 1.8, \"radius\": 0.4, \"center\": [0, 0.9, 0]},\n";
    o += "  {\"type\": \"Halberd::StandInRig\", \"fpsCamera\": " + Q(root + "/Camera") + "}\n";
    o += " ],\n";
    o += " \"children\": [\n";
    o += "  {\"name\": \"Camera\", \"position\": [0, 1.6, 0], \"children\": [\n";
    o += GunObject(g, root + "/Camera") + ",\n";
    o += MeleeObject(table.melee) + "\n";
    o += "  ]},\n";
    o += Hud(g, root) + "\n";
    o += " ]}}\n";
    return o;
}
