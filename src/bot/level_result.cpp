#include "bot/level_result.h"

std::string_view LevelOutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Complete: return "complete";
        case LevelOutcome::Timeout: return "timeout";
        case LevelOutcome::OutOfAmmo: return "out_of_ammo";
        case LevelOutcome::Died: return "died";
    }
    return "timeout";
}

std::string LevelResult::Line() const {
    std::string line = "autoplay level=" + std::to_string(level) + " outcome=";
    line += LevelOutcomeName(outcome);
    line += " time_left=" + std::to_string(timeLeft) + " health=" + std::to_string(health) +
            " shots=" + std::to_string(shots) + " hits=" + std::to_string(hits) + " coins=" + std::to_string(coins);
    return line;
}
