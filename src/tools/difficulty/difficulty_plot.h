#pragma once
// The difficulty figure: win rate (per cent, left scale) and mean time left of the won
// runs (seconds, right scale) against the level, as a PNG.

#include <filesystem>
#include <string>
#include <vector>

struct LevelFigures {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double timeLeft = 0;    // mean over won runs
    double healthLeft = 0;  // mean over won runs
    int gun = 0;
    int timeouts = 0, outOfAmmo = 0, deaths = 0;
    double winRate() const { return runs ? 100.0 * wins / runs : 0; }
};

bool WriteDifficultyPlot(const std::filesystem::path& file, const std::vector<LevelFigures>& levels,
                         std::string& error);
