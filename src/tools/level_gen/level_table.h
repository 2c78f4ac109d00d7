#pragma once
// The compact table the level scene is generated from: one line per level, in level
// order. Blank lines and lines starting with '#' are skipped.
//
//   time skulls health layout radius coins witch soldiers arrive shift newgun
//   60   3      100    row    4      10    1     0        8      -     -
//
// time: seconds on the countdown; skulls: how many to destroy; health: each skull's
// health when the level starts (the first gun takes 10 a hit); layout: how they stand
// (row, arc or ring) with its radius in metres; coins: per skull; witch: 1 or 0;
// soldiers: enemy soldiers, each brought in at its spot at the back of the hall; arrive:
// seconds from the start to the first soldier, and between one soldier and the next; shift:
// a gun-shift flag of the level object ("L3" ... "L43") or "-"; newgun: its new-gun
// notice ("G2" ... "G10") or "-".

#include <istream>
#include <string>
#include <vector>

struct LevelRow {
    float time = 60;
    int skulls = 1;
    int health = 100;
    std::string layout = "row";
    float radius = 4;
    int coins = 10;
    bool witch = true;
    int soldiers = 0;
    float arrive = 0;
    std::string shift;   // empty: none
    std::string newGun;  // empty: none
};

struct LevelTable {
    std::vector<LevelRow> rows;

    // Reads the table; false with "FILE:LINE: what" in `error` on a bad line.
    static bool Read(std::istream& in, const std::string& source, LevelTable& out, std::string& error);
};
