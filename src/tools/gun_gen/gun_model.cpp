/*
 * Turns one catalog record into the JSON text of a template. The archetype picks a list of
 * primitive shapes, the kind and index pick their materials, and the index alone seeds small
 * changes of proportion. Parts builds the list, Length measures it, and GunModelTemplate derives
 * one uniform scale from that length before writing the parts as child objects. Nothing is random
 * or kept between calls, so the same record gives the same text on each run. The gun lies along z
 * with its muzzle towards positive z, and y is up.
 */
#include "tools/gun_gen/gun_model.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/gun_catalog.h"

namespace {

// The pointers refer to string literals, so a Part can be copied without any thought of ownership.
// For a cylinder, sy is half its length; for a cube, each scale is the full extent.
struct Part {
    const char* name;
    const char* primitive;
    float x, y, z;     // position
    float pitch;       // degrees about x (cylinders stand along y: 90 lays them along the gun)
    float sx, sy, sz;  // scale
    const char* material;
};

// Three significant digits keep the template short: 1.2345 is written as 1.23.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3g", static_cast<double>(v));
    return b;
}

// 0..1, fixed per gun and per use, so proportions differ between guns of one archetype.
float Vary(int index, int salt) {
    // The arithmetic is unsigned so that overflow wraps in a defined way. Changing a constant here
    // reshapes the guns, because their proportions come from this hash.
    unsigned n = static_cast<unsigned>(index) * 2654435761U + static_cast<unsigned>(salt) * 40503U;
    n ^= n >> 13;
    n *= 0x5bd1e995U;
    n ^= n >> 15;
    // The remainder runs from 0 to 999, so dividing by 999 can reach both 0 and 1 exactly.
    return static_cast<float>(n % 1000U) / 999.0f;
}

struct Materials {
    const char* frame;
    const char* barrel;
    const char* grip;
    const char* trim;
};

Materials For(const GunRecord& g) {
    if (g.kind == GunKind::Special) {
        static constexpr const char* glow[] = {"SoulSteel", "BansheeSteel", "LichSteel", "DoomSteel"};
        // Counting from the first special gun makes the four metals repeat, so the fifth special
        // gun shares the first one's. The index must not be below kFirstSpecial, or the remainder
        // could be negative.
        const char* m = glow[(g.index - GunCatalog::kFirstSpecial) % 4];
        return {m, "GunDark", "GunDark", m};
    }
    static constexpr Materials normal[] = {{"GunSteel", "GunDark", "GunWood", "GunBrass"},
                                           {"GunBone", "GunSteel", "GunDark", "GunBrass"},
                                           {"GunDark", "GunSteel", "GunWood", "GunBone"}};
    // Neighbouring indexes get different sets: gun 4 takes set 1, the bone frame, and gun 5 takes
    // set 2.
    return normal[g.index % 3];
}

std::vector<Part> Parts(const GunRecord& g) {
    const Materials m = For(g);
    // Three salts give one gun three separate values. Where a case uses a letter twice, those
    // parts grow together: a rifle with a large a has both a longer frame and a longer stock.
    const float a = Vary(g.index, 1), b = Vary(g.index, 2), c = Vary(g.index, 3);
    std::vector<Part> p;
    // Barrels start at z 0.35 and grow forward. With len 0.4 the centre is at 0.55 and the y scale
    // is 0.2, which covers 0.35 to 0.75, and the muzzle ring is centred on that front end.
    auto barrel = [&](float len, float width, float y) {
        p.push_back({"Barrel", "Cylinder", 0, y, 0.35f + len / 2, 90, width, len / 2, width, m.barrel});
        p.push_back({"Muzzle", "Cylinder", 0, y, 0.35f + len, 90, width * 1.15f, 0.03f, width * 1.15f, m.trim});
    };
    float front = 0.35f;  // where the frame ends, for the sight
    auto frame = [&](float len, float h, float w) {
        p.push_back({"Frame", "Cube", 0, 0, 0.1f, 0, w, h, len, m.frame});
        front = 0.1f + len / 2;
    };
    auto grip = [&](float tilt) {
        p.push_back({"Grip", "Cube", 0, -0.24f, -0.12f, tilt, 0.15f, 0.32f, 0.17f, m.grip});
    };
    // The stock grows backwards from z -0.3: a len of 0.5 puts its centre at -0.55 and the butt
    // plate at -0.8. The plate drops 1.6 times as far as the stock's centre, since it sits at the
    // low end.
    auto stock = [&](float len, float drop) {
        p.push_back({"Stock", "Cube", 0, -0.08f - drop, -0.3f - len / 2, -8, 0.16f, 0.26f, len, m.grip});
        p.push_back({"ButtPlate", "Cube", 0, -0.1f - drop * 1.6f, -0.3f - len, -8, 0.18f, 0.32f, 0.05f, m.trim});
    };
    // The top stays near y -0.2 whatever the length, so a longer magazine only reaches further
    // down: 0.3 long ends near -0.5, before the slight tilt.
    auto magazine = [&](float len, float forward) {
        p.push_back({"Magazine", "Cube", 0, -0.2f - len / 2, forward, 8, 0.12f, len, 0.2f, m.trim});
    };
    auto scope = [&](float len, float width) {
        p.push_back({"Scope", "Cylinder", 0, 0.24f, 0.15f, 90, width, len / 2, width, m.barrel});
        p.push_back(
            {"ScopeLens", "Cylinder", 0, 0.24f, 0.15f + len / 2, 90, width * 1.2f, 0.03f, width * 1.2f, m.trim});
        p.push_back({"ScopeMount", "Cube", 0, 0.14f, 0.15f, 0, 0.06f, 0.1f, 0.2f, m.frame});
    };
    // Reads front when called, so frame must come first in a case. A frame 0.8 long ends at z 0.5
    // and puts the sight at 0.46.
    auto sight = [&]() { p.push_back({"Sight", "Cube", 0, 0.14f, front - 0.04f, 0, 0.04f, 0.07f, 0.04f, m.trim}); };
    // There is no default: an archetype without a case yields an empty list, which Length measures
    // as 0.
    switch (g.archetype) {
        case GunArchetype::Pistol:
            frame(0.55f + 0.1f * a, 0.22f, 0.2f);
            barrel(0.25f + 0.1f * b, 0.1f, 0.04f);
            grip(15);
            sight();
            break;
        case GunArchetype::Revolver:
            frame(0.45f, 0.22f, 0.18f);
            barrel(0.4f + 0.15f * a, 0.09f, 0.05f);
            p.push_back({"Cylinder", "Cylinder", 0, 0.02f, 0.12f, 90, 0.26f, 0.12f, 0.26f, m.trim});
            p.push_back({"Hammer", "Cube", 0, 0.16f, -0.14f, -30, 0.06f, 0.1f, 0.06f, m.barrel});
            grip(25);
            break;
        case GunArchetype::Smg:
            frame(0.75f + 0.1f * a, 0.26f, 0.2f);
            barrel(0.2f + 0.1f * b, 0.1f, 0.02f);
            magazine(0.45f + 0.15f * c, 0.2f);
            grip(12);
            p.push_back({"Foregrip", "Cube", 0, -0.2f, 0.4f, 0, 0.1f, 0.22f, 0.1f, m.grip});
            break;
        case GunArchetype::Carbine:
            frame(0.8f, 0.24f, 0.2f);
            barrel(0.45f + 0.1f * a, 0.09f, 0.03f);
            magazine(0.35f, 0.22f);
            grip(15);
            stock(0.35f + 0.1f * b, 0.04f);
            sight();
            break;
        case GunArchetype::Rifle:
            frame(0.95f + 0.15f * a, 0.26f, 0.2f);
            barrel(0.5f + 0.2f * b, 0.09f, 0.04f);
            magazine(0.3f + 0.2f * c, 0.25f);
            grip(15);
            stock(0.5f + 0.15f * a, 0.06f);
            p.push_back({"Handguard", "Cube", 0, 0, 0.68f, 0, 0.18f, 0.2f, 0.3f, m.grip});
            // The same c also sets the magazine length, so the rifles that carry a scope are those
            // whose magazine is longer than 0.4.
            if (c > 0.5f)
                scope(0.35f, 0.09f);
            else
                sight();
            break;
        case GunArchetype::Shotgun:
            frame(0.7f, 0.26f, 0.22f);
            barrel(0.7f + 0.2f * a, 0.13f, 0.06f);
            // The tube spans z 0.45 to 1.05, and the shortest barrel also ends at 1.05, so the
            // tube does not stick out past the barrel.
            p.push_back({"Tube", "Cylinder", 0, -0.1f, 0.75f, 90, 0.11f, 0.3f, 0.11f, m.barrel});
            p.push_back({"Pump", "Cube", 0, -0.1f, 0.6f + 0.1f * b, 0, 0.17f, 0.15f, 0.3f, m.grip});
            grip(18);
            stock(0.5f, 0.1f);
            break;
        case GunArchetype::Sniper:
            frame(1.0f + 0.1f * a, 0.22f, 0.18f);
            barrel(0.9f + 0.3f * b, 0.07f, 0.03f);
            magazine(0.22f, 0.2f);
            grip(15);
            stock(0.6f + 0.1f * c, 0.05f);
            scope(0.5f + 0.15f * a, 0.11f + 0.03f * c);
            p.push_back({"Bipod", "Cube", 0, -0.22f, 1.1f, 20, 0.05f, 0.3f, 0.05f, m.barrel});
            break;
        case GunArchetype::Launcher:
            // A launcher has no frame or barrel call: this tube, from z -0.35 to 0.95, is the
            // body, and the muzzle ring starts at 0.93 so that the two overlap.
            p.push_back({"Tube", "Cylinder", 0, 0.05f, 0.3f, 90, 0.34f, 0.65f, 0.34f, m.frame});
            p.push_back({"Muzzle", "Cylinder", 0, 0.05f, 0.98f, 90, 0.4f, 0.05f, 0.4f, m.trim});
            grip(10);
            p.push_back({"Foregrip", "Cube", 0, -0.22f, 0.45f, 0, 0.12f, 0.28f, 0.12f, m.grip});
            scope(0.25f, 0.08f);
            break;
        case GunArchetype::Grenadier:
            frame(0.6f, 0.3f, 0.24f);
            p.push_back({"Drum", "Cylinder", 0, -0.02f, 0.2f, 90, 0.42f, 0.16f, 0.42f, m.trim});
            barrel(0.35f, 0.2f, 0.05f);
            grip(15);
            stock(0.3f, 0.08f);
            break;
        case GunArchetype::Cannon:
            frame(0.8f + 0.2f * a, 0.34f, 0.28f);
            barrel(0.45f + 0.2f * b, 0.2f + 0.06f * c, 0.06f);
            p.push_back({"Shroud", "Cylinder", 0, 0.06f, 0.55f, 90, 0.3f, 0.12f, 0.3f, m.trim});
            p.push_back({"Core", "Sphere", 0, 0.22f, 0.0f, 0, 0.2f, 0.2f, 0.2f, m.trim});
            p.push_back({"Fin", "Cube", 0, 0.25f, -0.25f, -20, 0.04f, 0.22f, 0.3f, m.frame});
            grip(15);
            stock(0.35f, 0.05f);
            break;
        case GunArchetype::Melee:
            p.push_back({"Blade", "Cube", 0, 0, 0.7f, 0, 0.05f, 0.2f, 1.2f, m.barrel});
            grip(0);
            break;
    }
    return p;
}

}  // namespace

// From the back of the rearmost part to the front of the foremost, in model units
// (cylinders lie along the gun: two of their y scales long).
float Length(const std::vector<Part>& parts) {
    // Both ends start at 0, so the origin always counts as part of the gun and an empty list has
    // length 0.
    float back = 0, front = 0;
    for (const Part& p : parts) {
        // The exact comparison works because 90 is assigned as a literal. Smaller tilts are
        // ignored, so the length of a gun with tilted end parts is approximate.
        const float half = p.pitch == 90 ? p.sy : p.sz / 2;
        back = std::min(back, p.z - half);
        front = std::max(front, p.z + half);
    }
    return front - back;
}

std::string GunModelTemplate(const GunRecord& gun) {
    // A gun up to 1.7 long gets the full scale of 1.6. A longer one shrinks in proportion, so 2.0
    // long gives 1.36 and the drawn length stays at 2.72. The lower bound of 0.01 keeps an empty
    // list from dividing by zero.
    const std::vector<Part> parts = Parts(gun);
    // Long guns are drawn smaller so every gun fits the gun screen's pedestal and the hand.
    const std::string scale = Num(1.6f * std::min(1.0f, 1.7f / std::max(Length(parts), 0.01f)));
    std::string o = "{\"object\": {\"tag\": \"Player\", \"scale\": [" + scale + ", " + scale + ", " + scale +
                    "], \"children\": [\n";
    o += "  {\"name\": \"Model\", \"components\": [{\"type\": \"DestroyGuns\"}], \"children\": [\n";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        // Names, primitives and materials go in without escaping, so they must hold no quotes or
        // backslashes.
        o += std::string("    {\"name\": \"") + p.name + "\", \"position\": [" + Num(p.x) + ", " + Num(p.y) + ", " +
             Num(p.z) + "]";
        if (p.pitch != 0) o += ", \"eulerAngles\": [" + Num(p.pitch) + ", 0, 0]";
        o += ", \"scale\": [" + Num(p.sx) + ", " + Num(p.sy) + ", " + Num(p.sz) +
             "], \"components\": [{\"type\": \"MeshRenderer\", \"primitive\": \"" + p.primitive +
             "\", \"material\": \"" + p.material + "\"}]}";
        // JSON allows no comma after the last element, so the last part gets only a line break.
        o += i + 1 < parts.size() ? ",\n" : "\n";
    }
    o += "  ]}]}}\n";
    return o;
}
