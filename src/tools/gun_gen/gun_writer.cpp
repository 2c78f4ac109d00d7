/*
 * Turns a gun table into the text of content files, by two routes. Assets joins JSON text straight
 * into its result, so its commas, indents and line breaks are those of the file. Rig and Pickup
 * also build pieces as text, but Parse turns them into JSON values, Rig sets them into an edited
 * copy of the base rig, and Template lays the result out anew. Files calls them all and pairs each
 * text with its path. The pieces refer to each other by name alone, so a name changed in one
 * function must change in those that refer to it.
 */
#include "tools/gun_gen/gun_writer.h"
#include "tools/gun_gen/gun_model.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using OJson = engine::OrderedJson;

// The text goes in unescaped, so it must hold no quotation mark, backslash or control character,
// or the JSON around it breaks.
std::string Q(const std::string& s) { return "\"" + s + "\""; }

// to_chars gives the shortest text that reads back as the same float, whatever the locale: 0.7f is
// 0.7, where widening it to double first could print 0.699999988. A double argument would be
// ambiguous between this and the int overload, so callers keep their constants float.
std::string N(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
std::string N(int v) { return std::to_string(v); }

// Written out by SurfaceTable, the same for each ray gun's ammunition and for the melee weapon. A
// new surface also needs an entry in kMaterials and its name in Assets, which does not read this
// table for its materials.
struct Surface {
    const char* material;
    const char* decal;
    // Assets makes clips from kClips and the rows' own sounds, not from here, so a sound named
    // here needs an entry in kClips to get its AudioClip record.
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
// How each clip sounds: its length (seconds) and the rest of its description. Shots
// are bursts of noise, brighter and shorter for small guns, darker and longer for big
// ones; the cannons' a falling growl; hits by surface: stone a bright crack, wood a dull
// knock, bone a dry snap, flesh a thud. Any other name plays silent for half a second.
struct ClipSound {
    // No shorter than attack plus release in each entry below: ThrowWhoosh has 0.2 + 0.3 in a
    // length of 0.5.
    float length;
    // Has no braces and no leading comma: Assets writes the type, name and length, then a comma,
    // then this text as it stands.
    const char* rest;  // the clip's other fields, as JSON members
};
// Assets writes a record for each entry even if no row names it, which is how EmptyClick and
// ReloadClick, named only in GunObject, get theirs.
const std::map<std::string, ClipSound> kClips = {
    {"PistolShot",
     {0.4f, "\"wave\": \"Noise\", \"frequency\": 3200, \"attack\": 0.001, \"release\": 0.35, \"gain\": 0.7"}},
    {"RevolverShot",
     {0.6f, "\"wave\": \"Noise\", \"frequency\": 2200, \"attack\": 0.001, \"release\": 0.55, \"gain\": 0.8"}},
    {"SmgShot",
     {0.2f, "\"wave\": \"Noise\", \"frequency\": 4200, \"attack\": 0.001, \"release\": 0.18, \"gain\": 0.55"}},
    {"RifleShot",
     {0.35f, "\"wave\": \"Noise\", \"frequency\": 3000, \"attack\": 0.001, \"release\": 0.32, \"gain\": 0.75"}},
    {"ShotgunShot",
     {0.8f, "\"wave\": \"Noise\", \"frequency\": 1400, \"attack\": 0.002, \"release\": 0.75, \"gain\": 0.9"}},
    {"LauncherShot",
     {1.0f, "\"wave\": \"Noise\", \"frequency\": 500, \"attack\": 0.02, \"release\": 0.9, \"gain\": 0.8"}},
    {"ThrowWhoosh",
     {0.5f, "\"wave\": \"Noise\", \"frequency\": 1200, \"attack\": 0.2, \"release\": 0.3, \"gain\": 0.35"}},
    {"SniperShot",
     {1.2f, "\"wave\": \"Noise\", \"frequency\": 2600, \"attack\": 0.001, \"release\": 1.15, \"gain\": 0.9"}},
    {"CannonShot",
     {0.9f,
      "\"wave\": \"Saw\", \"frequency\": 220, \"endFrequency\": 45, \"attack\": 0.005, \"release\": 0.8, \"gain\": "
      "0.6"}},
    {"MacheteSwing",
     {0.4f, "\"wave\": \"Noise\", \"frequency\": 2600, \"attack\": 0.15, \"release\": 0.25, \"gain\": 0.3"}},
    {"EmptyClick",
     {0.15f, "\"wave\": \"Square\", \"frequency\": 1900, \"attack\": 0, \"release\": 0.14, \"gain\": 0.25"}},
    {"StoneHit1", {0.3f, "\"wave\": \"Noise\", \"frequency\": 5200, \"attack\": 0, \"release\": 0.28, \"gain\": 0.4"}},
    {"StoneHit2", {0.3f, "\"wave\": \"Noise\", \"frequency\": 4400, \"attack\": 0, \"release\": 0.28, \"gain\": 0.4"}},
    {"WoodHit",
     {0.3f,
      "\"wave\": \"Triangle\", \"frequency\": 190, \"endFrequency\": 80, \"attack\": 0, \"release\": 0.28, \"gain\": "
      "0.55"}},
    {"BoneCrack1",
     {0.35f, "\"wave\": \"Noise\", \"frequency\": 7000, \"attack\": 0, \"release\": 0.3, \"gain\": 0.45"}},
    {"BoneCrack2",
     {0.35f, "\"wave\": \"Noise\", \"frequency\": 6000, \"attack\": 0, \"release\": 0.3, \"gain\": 0.45"}},
    {"FleshHit",
     {0.3f,
      "\"wave\": \"Sine\", \"frequency\": 130, \"endFrequency\": 55, \"attack\": 0, \"release\": 0.28, \"gain\": 0.6"}},
    {"ReloadClick",
     {0.3f,
      "\"wave\": \"Square\", \"frequency\": 700, \"endFrequency\": 1400, \"attack\": 0, \"release\": 0.28, \"gain\": "
      "0.2"}}};

// The opening bracket continues the caller's line, so `indent` goes only before the lines that
// follow. Assets keeps these line breaks in its file; in the melee weapon they vanish when Parse
// reads the text.
std::string SurfaceTable(const std::string& indent) {
    std::string o = "[\n";
    for (std::size_t i = 0; i < std::size(kSurfaces); ++i) {
        const Surface& s = kSurfaces[i];
        o += indent + "  {\"SurfaceName\": " + Q(s.material) + ", \"HitDecal\": [" + Q(s.decal) + "], \"HitSound\": [";
        // The comma goes before each sound but the first, so a surface with a single sound gets
        // none.
        for (std::size_t k = 0; k < s.sounds.size(); ++k) o += (k ? ", " : "") + Q(s.sounds[k]);
        o += "]}" + std::string(i + 1 < std::size(kSurfaces) ? "," : "") + "\n";
    }
    return o + indent + "]";
}

// Has no trailing comma, so the last record can close the list. `drop` is built by PickupName, as
// the file paths in Files are, which keeps the record pointing at the template written for it.
std::string Record(const GunRow& g) {
    return "  {\"type\": \"Halberd::Weapon\", \"name\": " + Q(g.ObjectName()) + ", \"id\": " + Q(g.id) +
           ", \"displayName\": " + Q(g.name) + ", \"group\": " + Q(g.group) +
           ", \"space\": 1, \"drop\": " + Q(GunWriter::PickupName(g)) + "}";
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

// The gun as the menu shows it, small enough to hold; its tag is the weapon's, never a gun tag.
std::string GunModel(const GunRow& g, const char* scale) {
    // Files writes the template of this name. `scale` is text put in three times, so it must be a
    // JSON number.
    return "{\"name\": \"Model\", \"template\": " + Q("GunModel" + std::to_string(g.index)) +
           ", \"tag\": \"Untagged\", \"scale\": [" + scale + ", " + scale + ", " + scale + "]}";
}

// Shared by the held weapon and its pickup, and built in place because Files writes model
// templates for the guns only. For a cube one unit wide the blade runs from z 0.125 to 0.675 and
// the handle from -0.04 to 0.14, so the two overlap slightly.
std::string MacheteModel() {
    return "{\"name\": \"Model\", \"children\": [{\"name\": \"Blade\", \"position\": [0, 0, 0.4], \"scale\": [0.03, "
           "0.08, 0.55], \"components\": [{\"type\": \"MeshRenderer\", \"primitive\": \"Cube\", \"material\": "
           "\"Bone\"}]}, {\"name\": \"Handle\", \"position\": [0, 0, 0.05], \"scale\": [0.04, 0.05, 0.18], "
           "\"components\": [{\"type\": \"MeshRenderer\", \"primitive\": \"Cube\", \"material\": \"Pedestal\"}]}]}";
}

// Builds the gun as text for Rig to parse and hang under the camera. `root` is the rig's name and
// `path` the camera's, such as GunRig3 and GunRig3/FPSCamera, and references to objects are
// spelled in full from the root. Whitespace between members does not reach the file, but a
// misplaced comma makes Parse throw.
std::string GunObject(const GunRow& g, const std::string& root, const std::string& path) {
    const std::string name = g.ObjectName();
    const std::string self = path + "/" + name;
    std::string o;
    // AttackPoint below undoes the x and y of this position: 0.25 - 0.25 and -0.25 + 0.25 are both
    // 0. If the gun moves sideways or up, that child must move the opposite way, or shots leave
    // the crosshair.
    o += "      {\"name\": " + Q(name) +
         ", \"tag\": \"Weapon\", \"layer\": \"Weapon\", \"position\": [0.25, -0.25, 0.45],\n";
    o += "       \"components\": [\n";
    o += "        {\"type\": \"Halberd::WeaponIdentifier\", \"weapon\": " + Q(name) + "},\n";
    o += "        {\"type\": \"AudioSource\", \"playOnAwake\": false},\n";
    o += "        {\"type\": \"Animator\", \"controller\": \"WeaponController\"},\n";
    // The gun starts full: each count and its maximum come from the same column.
    o += "        {\"type\": \"Halberd::WeaponReloadSystem\", \"reloadType\": " +
         Q(g.sequential ? "Sequential" : "Default") + ", \"bulletCount\": " + N(g.magazine) +
         ", \"maxBulletCount\": " + N(g.magazine) + ", \"clipCount\": " + N(g.spare) +
         ", \"maxClipCount\": " + N(g.spare) + ",\n         ";
    // The two reload columns change meaning with the kind of reload, so they go out under
    // different keys. With 0.5 and 0.6, a sequential gun starts for 0.5 and takes 0.6 per bullet;
    // another gun reloads in 0.5, or 0.6 when empty.
    if (g.sequential)
        o += "\"startTime\": " + N(g.reload1) + ", \"iterationTime\": " + N(g.reload2);
    else
        o += "\"reloadTime\": " + N(g.reload1) + ", \"emptyReloadTime\": " + N(g.reload2);
    // Hud makes the notice under this same name, so renaming it means changing both places.
    o += ", \"LevelFailed\": " + Q(root + "/" + BaseRig::kHud + "/LevelFailed") + "},\n";
    o += "        {\"type\": \"Halberd::WeaponAnimationSystem\", \"useSway\": true, \"maxYPosJump\": 0.04, "
         "\"smoothJump\": 4, \"smoothLand\": 6},\n";
    o += "        {\"type\": \"Halberd::WeaponAttackSystem\", \"attackType\": ";
    // Each case ends without a comma, since the text after the switch starts with one. The ray
    // case names the ammunition that Assets writes under the same name. Melee adds no value, so a
    // row of that kind belongs in MeleeObject: here the text would not parse.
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
    // The kick column feeds both this and the motion after it. There a kick of 0.04 gives 0.02 +
    // 0.06 = 0.08 back and 3 + 4.8 = 7.8 of angle, while 0.1 would give 0.17 and 15 and is held at
    // 0.12 and 12.
    o += "         \"spreadSystem\": " + Spread(g) + "},\n";
    // The model kicks per shot by the gun's recoil, dips through its reload and comes to
    // the eye on the sight.
    o += "        {\"type\": \"Halberd::WeaponMotion\", \"model\": " + Q(self + "/Model") +
         ", \"kickBack\": " + N(std::min(0.02f + g.kick * 1.5f, 0.12f)) +
         ", \"kickAngle\": " + N(std::min(3.0f + g.kick * 120.0f, 12.0f)) + ", \"reloadSound\": \"ReloadClick\"}\n";
    o += "       ],\n";
    o += "       \"children\": [\n";
    // This child and the three after it must keep the names that end the paths in the components
    // above: Model, AttackPoint, MuzzleFlash and Cartridge.
    o += "        " + GunModel(g, "0.2") + ",\n";
    // The muzzle sits on the camera's axis, so shots go where the crosshair is.
    o += "        {\"name\": \"AttackPoint\", \"position\": [-0.25, 0.25, 0.5]},\n";
    // A small soft glow at the muzzle for a few frames, and the spent case thrown out
    // to the right.
    o += "        {\"name\": \"MuzzleFlash\", \"position\": [0, 0.05, 0.55], \"components\": [{\"type\": "
         "\"ParticleSystem\", \"duration\": 0.06, \"loop\": false, \"playOnAwake\": false, \"look\": \"Flash\", "
         "\"count\": 3, \"size\": 0.1, \"speed\": 0, \"color\": [1, 0.74, 0.4, 0.9]}]},\n";
    o += "        {\"name\": \"Cartridge\", \"position\": [0.05, 0.05, 0.1], \"eulerAngles\": [-35, 90, 0], "
         "\"components\": [{\"type\": \"ParticleSystem\", \"duration\": 0.4, \"loop\": false, "
         "\"playOnAwake\": false, \"look\": \"Chips\", \"count\": 1, \"size\": 0.02, \"speed\": 1.6, "
         "\"spread\": 0.2, \"gravity\": 9, \"color\": [0.85, 0.66, 0.3, 1]}]}\n";
    o += "       ]}";
    return o;
}

// Written inactive, so that adding it beside the gun leaves the gun alone in view. Its damage and
// force sit on the component itself, where a ray gun's damage is in its ammunition record.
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
    o += "       ],\n";
    o += "       \"children\": [" + MacheteModel() + "]}";
    return o;
}

// What the gun adds to the rig's HUD: the out-of-ammunition notice and the crosshair, four
// dots the spread pushes apart (each fills its parent's small square, moved by its position).
std::string Hud(const GunRow& g, const std::string& root) {
    // The crosshair refers to its dots by full path, so the four endings used below must match the
    // names of its children.
    const std::string cross = root + "/" + BaseRig::kHud + "/Crosshair";
    std::string o = "[\n";
    o += "    {\"name\": \"LevelFailed\", \"layer\": \"UI\", \"active\": false, \"components\": [{\"type\": "
         "\"RectTransform\", \"sizeDelta\": [600, 80]}, {\"type\": \"Text\", \"text\": \"Out of ammunition\", "
         "\"color\": [1, 0.35, 0.25], \"fontSize\": 40, \"alignment\": \"MiddleCenter\"}]},\n";
    o += "    {\"name\": \"Crosshair\", \"layer\": \"UI\", \"components\": [\n";
    o += "      {\"type\": \"RectTransform\", \"sizeDelta\": [4, 4]},\n";
    // `inventory` is the rig's root because that is the object on which Rig finds the
    // PlayerInventory component.
    o += "      {\"type\": \"Halberd::UI::Crosshair\", \"inventory\": " + Q(root) + ", \"up\": " + Q(cross + "/Up") +
         ", \"down\": " + Q(cross + "/Down") + ", \"left\": " + Q(cross + "/Left") +
         ", \"right\": " + Q(cross + "/Right") + ",\n";
    // Idle is fixed at a force of 1; walking and running take theirs from the row, where the
    // defaults are also 1.
    o += "       \"crosshairParam\": [{\"state\": \"Idle\", \"force\": 1, \"speed\": 60}, {\"state\": \"Walk\", "
         "\"force\": " +
         N(g.crossWalk) + ", \"speed\": 60}, {\"state\": \"Run\", \"force\": " + N(g.crossRun) +
         ", \"speed\": 80}]}],\n";
    // The crosshair's strokes are decoration: a click on the middle of the view is the view's.
    o += "     \"children\": [\n";
    // Each dot starts 16 from the centre along one axis; unequal distances would set the crosshair
    // off centre.
    o += "      {\"name\": \"Up\", \"layer\": \"UI\", \"position\": [0, 16, 0], \"components\": [{\"type\": "
         "\"Image\", \"raycastTarget\": false}]},\n";
    o += "      {\"name\": \"Down\", \"layer\": \"UI\", \"position\": [0, -16, 0], \"components\": [{\"type\": "
         "\"Image\", \"raycastTarget\": false}]},\n";
    o += "      {\"name\": \"Left\", \"layer\": \"UI\", \"position\": [-16, 0, 0], \"components\": [{\"type\": "
         "\"Image\", \"raycastTarget\": false}]},\n";
    o += "      {\"name\": \"Right\", \"layer\": \"UI\", \"position\": [16, 0, 0], \"components\": [{\"type\": "
         "\"Image\", \"raycastTarget\": false}]}\n";
    o += "     ]}\n";
    o += "  ]";
    return o;
}

// --- the rig as JSON ---------------------------------------------------------------------

OJson Parse(const std::string& text) { return OJson::parse(text); }

// Returns a reference into `object`, so edits through it change the rig itself. It holds until
// something is added to that same children array, which may move the elements. A child without a
// name counts as having an empty one.
OJson& Child(OJson& object, const char* name) {
    for (OJson& child : object["children"])
        if (child.value("name", "") == name) return child;
    throw std::logic_error(std::string("no child ") + name);  // the table's reader checked it
}

// Gives the first component of the type, as a reference to edit in place like Child's.
OJson& ComponentOf(OJson& object, const char* type) {
    for (OJson& component : object["components"])
        if (component.value("type", "") == type) return component;
    throw std::logic_error(std::string("no component ") + type);
}

// References into the base rig follow the copy: "PlayerRig" and "PlayerRig/..." name the gun's rig.
void Rename(OJson& j, const std::string& from, const std::string& to) {
    if (j.is_string()) {
        // `s` lives inside `j`; the new text is built in full before the assignment replaces it.
        const std::string& s = j.get_ref<const std::string&>();
        // The name must be the whole text or be followed by a slash. With PlayerRig and GunRig3,
        // PlayerRig/HUD becomes GunRig3/HUD, but PlayerRigOld stays as it is.
        if (s == from || (s.size() > from.size() && s.compare(0, from.size(), from) == 0 && s[from.size()] == '/'))
            j = to + s.substr(from.size());
    } else if (j.is_structured()) {
        // Reaches strings at any depth, but only values: object keys are left alone.
        for (OJson& v : j) Rename(v, from, to);
    }
}

// The first compartment of the record's group carries it at start.
void Carry(OJson& inventory, const GunRow& weapon) {
    // If no group has the weapon's group name, the inventory stays as it was, without an error.
    for (OJson& group : inventory["inventoryGroups"])
        if (group.value("name", "") == weapon.group) {
            // Overwrites what the compartment held. The gun and the melee weapon therefore need
            // different groups, or Rig's second call would replace the weapon set by the first.
            group["weaponCompartment"][0]["weapon"] = weapon.ObjectName();
            return;
        }
}

// A plain dump() puts no space after colons and commas, so objects and arrays are walked by hand
// to get them. Keys and leaves still go through dump(), which quotes and escapes them.
std::string Inline(const OJson& j) {
    if (j.is_object()) {
        std::string o = "{";
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            o += (first ? "" : ", ") + OJson(key).dump() + ": " + Inline(value);
            first = false;
        }
        return o + "}";
    }
    if (j.is_array()) {
        std::string o = "[";
        for (std::size_t i = 0; i < j.size(); ++i) o += (i ? ", " : "") + Inline(j[i]);
        return o + "]";
    }
    return j.dump();
}

// One line while it fits in kWidth, else one member a line, two spaces in from the line
// it starts on (`indent`); `column` is where it starts.
constexpr std::size_t kWidth = 118;

// Works from the outside in: a value that fits is returned flat, else each member is tried again
// at its own column. From column 11, a flat text of 107 characters ends at 118 and stays whole,
// while one of 108 is split. The comma a caller adds afterwards is not counted.
std::string Pretty(const OJson& j, std::size_t indent, std::size_t column) {
    const std::string flat = Inline(j);
    // Leaves and empty containers have nothing to split, so they stay on one line however long
    // they are.
    if (!j.is_structured() || j.empty() || column + flat.size() <= kWidth) return flat;
    const std::string inner(indent + 2, ' ');
    std::string o = j.is_object() ? "{\n" : "[\n";
    std::size_t i = 0;
    if (j.is_object())
        for (const auto& [key, value] : j.items()) {
            // The key takes up room as well, so the value starts at head.size(), while its members
            // are indented from the start of the line, inner.size().
            const std::string head = inner + OJson(key).dump() + ": ";
            // `i` is raised before the comparison, so the last member gets a line break without a
            // comma.
            o += head + Pretty(value, inner.size(), head.size()) + (++i < j.size() ? ",\n" : "\n");
        }
    else
        for (const OJson& value : j)
            o += inner + Pretty(value, inner.size(), inner.size()) + (++i < j.size() ? ",\n" : "\n");
    return o + std::string(indent, ' ') + (j.is_object() ? "}" : "]");
}

// 11 is the length of the text before the value, from the first brace to the space after the
// colon. The value's closing brace lands at column 0, right before the outer one.
std::string Template(const OJson& object) { return "{\"object\": " + Pretty(object, 0, 11) + "}\n"; }

}  // namespace

std::string GunWriter::Assets(const GunTable& table) {
    // A set keeps one record for a sound that several guns share, and puts the clips in name order
    // whatever the order of the rows.
    std::set<std::string> clips;
    for (const auto& [name, sound] : kClips) clips.insert(name);
    for (const GunRow& g : table.guns) clips.insert(g.sound);
    clips.insert(table.melee.sound);

    std::string o = "{\"assets\": [\n";
    o += "  {\"type\": \"PhysicMaterial\", \"name\": \"Stone\", \"friction\": " + N(kMaterials.at("Stone").first) +
         ", \"bounciness\": " + N(kMaterials.at("Stone").second) + "},\n";
    // The materials are named by hand here, and at() throws for a name that kMaterials lacks.
    for (const char* m : {"Wood", "Bone", "Flesh"})
        o += "  {\"type\": \"PhysicMaterial\", \"name\": " + Q(m) + ", \"friction\": " + N(kMaterials.at(m).first) +
             ", \"bounciness\": " + N(kMaterials.at(m).second) + "},\n";
    for (const std::string& clip : clips) {
        auto it = kClips.find(clip);
        o += "  {\"type\": \"AudioClip\", \"name\": " + Q(clip) +
             ", \"length\": " + N(it == kClips.end() ? 0.5f : it->second.length);
        if (it != kClips.end()) o += std::string(", ") + it->second.rest;
        o += "},\n";
    }
    for (const GunRow& g : table.guns) {
        // Physics and thrown guns name a shared bullet in GunObject, Rocket or Grenade, so no
        // ammunition is written for them.
        if (g.attack != GunAttack::Ray) continue;
        o += "  {\"type\": \"Halberd::RayBullet\", \"name\": " + Q(g.ObjectName() + "Ammo") +
             ", \"model\": " + Q(g.name) + ", \"damage\": " + N(g.damage) + ", \"numberbullet\": " + N(g.pellets) +
             ", \"variance\": " + N(g.scatter) + ",\n   \"bulletHitEffects\": " + SurfaceTable("   ") + "},\n";
    }
    for (const GunRow& g : table.guns) o += Record(g) + ",\n";
    // Closes the list: the entries before it all end in a comma, and this one, present for every
    // table, does not.
    o += Record(table.melee) + "\n";
    return o + "]}\n";
}

// `index` must be a gun's, 0 to kCount - 1; unlike Pickup, this has no case for the melee weapon.
std::string GunWriter::Rig(const GunTable& table, int index) {
    const GunRow& g = table.guns[static_cast<std::size_t>(index)];
    const std::string root = "GunRig" + std::to_string(index);
    const std::string camera = root + "/" + BaseRig::kCamera;
    // A full copy, since the same base serves each gun. It is renamed before the new pieces go in,
    // as those are already spelled with the new root.
    OJson rig = table.rig.object;
    Rename(rig, table.rig.name, root);
    rig["tag"] = std::string(GunCatalog::Find(index)->tag);
    rig["layer"] = "Player";
    OJson& inventory = ComponentOf(rig, BaseRig::kInventory);
    Carry(inventory, g);
    Carry(inventory, table.melee);
    // The gun is the one weapon shown at spawn, so it is the one held.
    OJson& cameraObject = Child(rig, BaseRig::kCamera);
    // Hides the weapons the base rig brings along. This must run before the gun is added, since
    // the gun has the same tag and would be hidden too.
    for (OJson& weapon : cameraObject["children"])
        if (weapon.value("tag", "") == "Weapon") weapon["active"] = false;
    cameraObject["children"].push_back(Parse(GunObject(g, root, camera)));
    cameraObject["children"].push_back(Parse(MeleeObject(table.melee)));
    OJson& hud = Child(rig, BaseRig::kHud);
    // The parts go in after the HUD's own children. The additions here and under the camera leave
    // the rig's own children array alone, so both references stay good.
    for (OJson& part : Parse(Hud(g, root))) hud["children"].push_back(std::move(part));
    return Template(rig);
}

std::string GunWriter::Pickup(const GunTable& table, int index) {
    // kCount is one past the last gun and stands for the melee weapon, so it must not be used to
    // index the guns.
    const bool melee = index == GunCatalog::kCount;
    const GunRow& w = melee ? table.melee : table.guns[static_cast<std::size_t>(index)];
    // The two boxes differ in place as well as size: the gun's names no centre, while the melee
    // weapon's is shifted to z 0.3 and so runs from -0.075 to 0.675.
    OJson pickup =
        Parse("{\"tag\": \"Weapon\", \"layer\": \"Pickup\", \"components\": [{\"type\": \"BoxCollider\", \"size\": " +
              std::string(melee ? "[0.08, 0.12, 0.75], \"center\": [0, 0, 0.3]" : "[0.12, 0.2, 0.45]") +
              "}, {\"type\": \"Rigidbody\", \"mass\": 3}, {\"type\": \"Halberd::WeaponIdentifier\", \"weapon\": " +
              Q(w.ObjectName()) + "}], \"children\": [" + (melee ? MacheteModel() : GunModel(w, "0.3")) + "]}");
    return Template(pickup);
}

// With 18 guns the list has 1 + 2 * 18 + 19 = 56 entries. Pickup paths come from the object names,
// so two weapons with the same object name would claim one path.
std::vector<std::pair<std::string, std::string>> GunWriter::Files(const GunTable& table) {
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back("assets/weapons.json", Assets(table));
    for (int i = 0; i < GunCatalog::kCount; ++i) {
        files.emplace_back("templates/GunRig" + std::to_string(i) + ".json", Rig(table, i));
        // The model is made from the catalog's entry, not from the table's row.
        files.emplace_back("templates/GunModel" + std::to_string(i) + ".json", GunModelTemplate(*GunCatalog::Find(i)));
    }
    // Includes kCount, one step more than the loop above, to take in the melee weapon.
    for (int i = 0; i <= GunCatalog::kCount; ++i) {
        const GunRow& w = i == GunCatalog::kCount ? table.melee : table.guns[static_cast<std::size_t>(i)];
        files.emplace_back("templates/" + PickupName(w) + ".json", Pickup(table, i));
    }
    return files;
}
