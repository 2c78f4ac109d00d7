/*
 * Turns measured clear times into countdowns and puts them into the table's text. Countdown asks
 * TargetShare how many runs should win and takes the time of the slowest run among that many
 * fastest; WithCountdowns then swaps the results in, line by line.
 */
#include "tools/difficulty/countdown_fit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// With 20 levels, level 10 gives 1 - 0.55 * 1/11 = 0.95 and level 20 gives 0.45.
double CountdownFit::TargetShare(int level, int levels) {
    if (level <= kLearningLevels || levels <= kLearningLevels) return 1.0;
    const double along = static_cast<double>(level - kLearningLevels) / (levels - kLearningLevels);
    return 1.0 - (1.0 - kLastLevelShare) * along;
}

int CountdownFit::Countdown(int level, int levels, std::vector<double> clearSeconds, int runs) {
    std::sort(clearSeconds.begin(), clearSeconds.end());
    const double slowest = clearSeconds.empty() ? kLongCountdown : clearSeconds.back();
    if (level <= kLearningLevels) {
        const int floor = level == 1 ? kFirstLevelFloor : kLearningFloor;
        return std::max(floor, static_cast<int>(std::ceil(slowest)) + kLearningSpare);
    }
    // The 1e-9 absorbs floating-point excess, so a product meant to be 9 is not rounded up to 10
    // runs.
    const auto wanted = static_cast<size_t>(std::ceil(TargetShare(level, levels) * runs - 1e-9));
    const size_t wins = std::min(std::max<size_t>(wanted, 1), clearSeconds.size());
    // The HUD shows whole seconds: a second beyond the run's own time is its margin.
    const double needed = wins ? clearSeconds[wins - 1] : slowest;
    // A needed time of 41.2 s gives 42 + 1 = 43.
    return std::max(kShortest, static_cast<int>(std::ceil(needed)) + 1);
}

bool CountdownFit::WithCountdowns(const std::string& table, const std::vector<int>& countdowns, std::string& out) {
    std::istringstream in(table);
    std::ostringstream result;
    size_t next = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#') {
            if (next == countdowns.size()) return false;
            const size_t end = line.find_first_of(" \t", first);
            const size_t rest = end == std::string::npos ? line.size() : line.find_first_not_of(" \t", end);
            std::string number = std::to_string(countdowns[next++]);
            // Keep the columns aligned where the new figure fits the old width.
            const size_t width = (rest == std::string::npos ? line.size() : rest) - first;
            // The width includes the gap after the old figure: 120 over a 90 with three spaces
            // (width 5) is padded to 5, while a figure too wide pushes the rest right but keeps
            // one space.
            if (number.size() + 1 < width)
                number.resize(width, ' ');
            else
                number += ' ';
            line = line.substr(0, first) + number + (rest == std::string::npos ? "" : line.substr(rest));
        }
        result << line << '\n';
    }
    if (next != countdowns.size()) return false;
    out = result.str();
    return true;
}
