#pragma once
// How the autoplay bot plays: the human limits it plays under and how much it plays.

#include <array>
#include <string_view>

struct BotSettings {
    // From something coming into view (or the aim moving to a new target) to the hand
    // starting to turn toward it.
    float reactionSeconds = 0.45f;
    // Spread, in degrees, of where the aim settles around the point aimed at; drawn
    // afresh for each target and each burst.
    float aimErrorDegrees = 2.0f;
    // The fastest the look turns, degrees a second, and how fast it closes on the aim
    // (a share of the remaining angle a second): a flick, then a settle.
    float turnSpeedDegrees = 180;
    float turnRate = 6;
    // A burst holds fire for this long, then lets go for the pause.
    float burstMinSeconds = 0.35f;
    float burstMaxSeconds = 0.8f;
    float pauseMinSeconds = 0.15f;
    float pauseMaxSeconds = 0.35f;
    // Below this health (per cent) with a soldier about, the bot backs away from it.
    int lowHealthPercent = 35;
    // A soldier nearer than this is shot even before it fires.
    float soldierAlertMetres = 10;
    // Between two clicks on the menu: a person reads the screen first.
    float clickPauseSeconds = 0.4f;
    // Levels to play before the run ends.
    int levels = 1;
    // Guns a player learns in one level not to carry: their blasts do not break skulls.
    std::array<std::string_view, 2> skullProofGuns{"Hexfire Launcher", "Warden Grenadier"};
};
