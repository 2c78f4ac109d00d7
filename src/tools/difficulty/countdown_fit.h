#pragma once
// Fits each level's countdown to a rising difficulty: every level is first played with
// a countdown long enough never to end it, and each level then gets the shortest whole
// countdown in which the share of runs the curve asks for would have won. The first
// levels are for learning the game: every run wins them with time to spare, and they
// never drop below what a new player needs.

#include <string>
#include <vector>

class CountdownFit {
public:
    // The countdown the measuring runs play with: no level takes the bot this long.
    static constexpr int kLongCountdown = 300;
    // Levels up to this one are won by every run; from there the share falls evenly.
    static constexpr int kLearningLevels = 9;
    static constexpr double kLastLevelShare = 0.45;
    // A learning level leaves this much time after the slowest run, and never less
    // than the floor (the first level more: its player is still reading the controls).
    static constexpr int kLearningSpare = 20;
    static constexpr int kFirstLevelFloor = 60;
    static constexpr int kLearningFloor = 40;
    static constexpr int kShortest = 10;

    // Share of runs (0 to 1) the curve asks to win level `level` (1-based) of `levels`.
    static double TargetShare(int level, int levels);
    // The countdown for a level whose `runs` measuring runs won in `clearSeconds` (one
    // entry per won run; runs lost to ammo or soldiers have none). Where too few runs
    // won at all, every winning run counts.
    static int Countdown(int level, int levels, std::vector<double> clearSeconds, int runs);
    // The table's text with the first column of its level lines (in order) replaced,
    // every other character kept; false when the counts differ.
    static bool WithCountdowns(const std::string& table, const std::vector<int>& countdowns, std::string& out);
};
