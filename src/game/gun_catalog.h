#pragma once
// The one list of the game's guns: index, gun tag, name, price, normal or special, and the
// archetype a gun model is built from. The gun screen's bounds and unlock targets, the
// skulls' damage per tag, the level variants by tag and both content generators read
// it; gun_gen checks content/guns/guns.txt and the menu scene's names and prices against
// it. Adding a gun starts here (docs/howto.md).

#include <array>
#include <span>
#include <string_view>

// Bought with coins on the gun screen, or unlocked by rewarded videos in its special view.
enum class GunKind { Normal, Special };

// The shape of a gun, for whatever builds or draws its model. The machete every rig
// carries beside its gun is the one Melee.
enum class GunArchetype { Pistol, Revolver, Smg, Carbine, Rifle, Shotgun, Sniper, Launcher, Grenadier, Cannon, Melee };

// The three families of gun tags: "Player" to "Player10", "Snipers", "SpecialPlayer" to
// "SpecialPlayer4". A tag's number counts within its family from 1.
enum class GunTagFamily { Standard, Sniper, Special };

// A gun tag: the scene tag of a player rig, which is how a level learns the gun in use.
struct GunTag {
    std::string_view name;
    GunTagFamily family;
    int number;       // 1 .. 10 among the standard tags, 1 .. 4 among the special ones
    int skullDamage;  // per hit on a skull; 0: the skull's own deductHealth ("Player")
};

struct GunRecord {
    int index;  // the gun index of "CarID" and of "Car" + index
    std::string_view tag;
    std::string_view name;  // shown on the gun screen and as the weapon record's name
    int price;              // coins on the gun screen (0 for the free gun and the special guns)
    GunKind kind;
    GunArchetype archetype;
    int videos;  // special guns: the rewarded-video count that unlocks them; -1 otherwise
};

class GunCatalog {
public:
    static constexpr int kCount = 18;
    static constexpr int kLastNormal = 13;
    static constexpr int kFirstSpecial = 14;
    static constexpr std::string_view kMeleeName = "Grave Machete";

    static constexpr std::span<const GunRecord, kCount> Guns() { return kGuns; }
    // Null for an index outside 0 .. kCount - 1.
    static constexpr const GunRecord* Find(int index) {
        return index >= 0 && index < kCount ? &kGuns[static_cast<std::size_t>(index)] : nullptr;
    }
    // Every gun tag, in the order a hit on a skull tests them: the special tags, "Snipers",
    // then "Player2" to "Player10", and last "Player", which has no amount of its own.
    static constexpr std::span<const GunTag> Tags() { return kTags; }
    // "Player" for 1, "Player2" .. "Player10" for 2 .. 10; empty otherwise.
    static constexpr std::string_view StandardTag(int number) {
        for (const GunTag& t : kTags)
            if (t.family == GunTagFamily::Standard && t.number == number) return t.name;
        return {};
    }
    static constexpr std::string_view ArchetypeName(GunArchetype a) { return kArchetypeNames[static_cast<int>(a)]; }

private:
    static constexpr std::array<GunTag, 15> kTags{{
        {"SpecialPlayer", GunTagFamily::Special, 1, 200},
        {"SpecialPlayer2", GunTagFamily::Special, 2, 250},
        {"SpecialPlayer3", GunTagFamily::Special, 3, 350},
        {"SpecialPlayer4", GunTagFamily::Special, 4, 500},
        {"Snipers", GunTagFamily::Sniper, 1, 150},
        {"Player2", GunTagFamily::Standard, 2, 10},
        {"Player3", GunTagFamily::Standard, 3, 20},
        {"Player4", GunTagFamily::Standard, 4, 30},
        {"Player5", GunTagFamily::Standard, 5, 40},
        {"Player6", GunTagFamily::Standard, 6, 43},
        {"Player7", GunTagFamily::Standard, 7, 45},
        {"Player8", GunTagFamily::Standard, 8, 50},
        {"Player9", GunTagFamily::Standard, 9, 55},
        {"Player10", GunTagFamily::Standard, 10, 65},
        {"Player", GunTagFamily::Standard, 1, 0},
    }};

    static constexpr GunKind N = GunKind::Normal;
    static constexpr GunKind S = GunKind::Special;
    using A = GunArchetype;
    static constexpr std::array<GunRecord, kCount> kGuns{{
        {0, "Player", "Bone Pistol", 0, N, A::Pistol, -1},
        {1, "Player2", "Crypt Revolver", 400, N, A::Revolver, -1},
        {2, "Player3", "Grave SMG", 800, N, A::Smg, -1},
        {3, "Player4", "Ossuary Rifle", 1200, N, A::Rifle, -1},
        {4, "Player5", "Reaper Shotgun", 1600, N, A::Shotgun, -1},
        {5, "Player6", "Lantern Carbine", 2000, N, A::Carbine, -1},
        {6, "Player7", "Catacomb Repeater", 2500, N, A::Rifle, -1},
        {7, "Player8", "Hexfire Launcher", 3000, N, A::Launcher, -1},
        {8, "Player9", "Wraith Rifle", 3500, N, A::Rifle, -1},
        {9, "Player10", "Warden Grenadier", 4000, N, A::Grenadier, -1},
        {10, "Snipers", "Sentinel Sniper", 5000, N, A::Sniper, -1},
        {11, "Snipers", "Gallows Sniper", 6000, N, A::Sniper, -1},
        {12, "Snipers", "Nightfall Marksman", 7000, N, A::Sniper, -1},
        {13, "Snipers", "Phantom Longshot", 8000, N, A::Sniper, -1},
        {14, "SpecialPlayer", "Soulreaver", 0, S, A::Shotgun, 4},
        {15, "SpecialPlayer2", "Banshee Cannon", 0, S, A::Cannon, 6},
        {16, "SpecialPlayer3", "Lich Bane", 0, S, A::Cannon, 8},
        {17, "SpecialPlayer4", "Doomcaller", 0, S, A::Cannon, 10},
    }};

    static constexpr std::string_view kArchetypeNames[] = {"pistol",    "revolver", "smg",    "carbine",
                                                           "rifle",     "shotgun",  "sniper", "launcher",
                                                           "grenadier", "cannon",   "melee"};
};

// The catalog's own invariants, checked where it is compiled rather than by a test.
static_assert([] {
    for (int i = 0; i < GunCatalog::kCount; ++i) {
        const GunRecord& g = GunCatalog::Guns()[static_cast<std::size_t>(i)];
        if (g.index != i) return false;
        if ((g.kind == GunKind::Special) != (i >= GunCatalog::kFirstSpecial)) return false;
        if ((g.kind == GunKind::Special) != (g.videos > 0)) return false;
        // A special gun wears a special tag, a normal gun a standard tag or "Snipers".
        bool tagFits = false;
        for (const GunTag& t : GunCatalog::Tags())
            tagFits =
                tagFits || (t.name == g.tag && (t.family == GunTagFamily::Special) == (g.kind == GunKind::Special));
        if (!tagFits) return false;
    }
    return GunCatalog::kLastNormal + 1 == GunCatalog::kFirstSpecial;
}());
