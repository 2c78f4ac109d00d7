/*
 * Simulates the wallet level by level to find the guns a player owns and the one carried.
 */
#include "tools/difficulty/gun_road.h"

#include "game/gun_catalog.h"

bool GunRoad::BreaksSkulls(int gun) {
    const GunRecord* record = GunCatalog::Find(gun);
    return record && record->archetype != GunArchetype::Launcher && record->archetype != GunArchetype::Grenadier;
}

std::vector<GunStop> GunRoad::Walk(const LevelTable& table) {
    std::vector<GunStop> road;
    std::vector<int> owned{0};
    int coins = kStartingCoins;
    for (const LevelRow& row : table.rows) {
        const int next = owned.back() + 1;
        // Guns are bought in index order, at most one a level.
        if (next <= GunCatalog::kLastNormal && coins >= GunCatalog::Find(next)->price) {
            coins -= GunCatalog::Find(next)->price;
            owned.push_back(next);
        }
        GunStop stop;
        stop.owned = owned;
        // The owned list ascends, so the last match is the highest index.
        for (int gun : owned)
            if (BreaksSkulls(gun)) stop.carried = gun;
        road.push_back(stop);
        // Paid after the stop is recorded, so it first counts at the next level.
        coins += kCompletionBonus + row.coins * row.skulls;
    }
    return road;
}
