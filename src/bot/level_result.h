#pragma once
// What the bot saw of one level it played, and the line it reports it with.

#include <string>
#include <string_view>

enum class LevelOutcome { Complete, Timeout, OutOfAmmo, Died };

std::string_view LevelOutcomeName(LevelOutcome outcome);

struct LevelResult {
    int level = 0;  // 1-based, as the level buttons number them
    LevelOutcome outcome = LevelOutcome::Timeout;
    int timeLeft = 0;  // seconds on the countdown when the level ended
    int health = 0;    // per cent, as the HUD showed it
    int shots = 0;     // bullets the magazine lost
    int hits = 0;      // of those, fired with the crosshair on a skull or a soldier
    int coins = 0;     // the wallet the menu showed after the level

    // "autoplay level=1 outcome=complete time_left=31 health=100 shots=40 hits=33 coins=1730"
    std::string Line() const;
};
