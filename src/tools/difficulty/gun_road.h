#pragma once
// The gun a player carries into each level: starting with a first run's coins, before
// each level the next gun on the gun screen is bought when the wallet holds its price,
// and every level is won once, paying its completion bonus and its skulls' coins. The
// gun carried is the best one owned that breaks skulls.

#include <vector>

#include "tools/level_gen/level_table.h"

struct GunStop {
    int carried = 0;         // gun index taken into the level
    std::vector<int> owned;  // gun indices owned then
};

class GunRoad {
public:
    // Coins of a first run (the menu's starting score) and the bonus of a won level.
    static constexpr int kStartingCoins = 1400;
    static constexpr int kCompletionBonus = 300;

    static std::vector<GunStop> Walk(const LevelTable& table);
    // Launchers and grenadiers: their blasts do not break skulls.
    static bool BreaksSkulls(int gun);
};
