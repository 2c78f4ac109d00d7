/*
 * Numbers the four players from 0 and lists them in that order.
 */
#pragma once

#include <string_view>

enum class PlayerID { One = 0, Two = 1, Three = 2, Four = 3 };

inline constexpr PlayerID kAllPlayers[] = {PlayerID::One, PlayerID::Two, PlayerID::Three, PlayerID::Four};

// The enumerator name, as log lines print it.
constexpr std::string_view PlayerIDName(PlayerID id) {
    switch (id) {
        case PlayerID::One: return "One";
        case PlayerID::Two: return "Two";
        case PlayerID::Three: return "Three";
        case PlayerID::Four: return "Four";
    }
    // Reached only by a value cast from outside the four enumerators.
    return "";
}
