/*
 * Reads the level table line by line and stops at the first line it cannot use. Read splits a line
 * into words, checks the values against their ranges or lists of known words, and appends the row
 * to `out`. Rows read before a bad line stay in `out`, so use it only when Read returns true.
 */
#include "tools/level_gen/level_table.h"

#include <array>
#include <sstream>

namespace {

// The error message in Read spells this list out again; change both together.
constexpr std::array kShifts{"L3", "L7", "L10", "L13", "L16", "L23", "L30", "L37", "L43"};

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

}  // namespace

bool LevelTable::Read(std::istream& in, const std::string& source, LevelTable& out, std::string& error) {
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error is the line's place in the file.
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        LevelRow row;
        int witch = 0;
        // Reading stops at the first word that does not fit its column: skulls given as 3.5 reads
        // as 3, and health then fails on .5.
        if (!(words >> row.time >> row.skulls >> row.health >> row.layout >> row.radius >> row.coins >> witch >>
              row.soldiers >> row.arrive >> row.shift >> row.newGun))
            return fail("expected: time skulls health layout radius coins witch soldiers arrive shift newgun");
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' after the eleven columns");
        if (row.time <= 0) return fail("time must be above 0");
        if (row.skulls < 1 || row.skulls > 24) return fail("skulls must be 1 to 24");
        if (row.health < 1 || row.health > 100000) return fail("health must be 1 to 100000");
        if (!OneOf(row.layout, {"row", "arc", "ring"})) return fail("layout must be row, arc or ring");
        if (row.radius <= 0) return fail("radius must be above 0");
        if (row.coins < 0) return fail("coins must not be negative");
        if (witch != 0 && witch != 1) return fail("witch must be 0 or 1");
        if (row.soldiers < 0 || row.soldiers > 8) return fail("soldiers must be 0 to 8");
        if (row.arrive < 0) return fail("arrive must not be negative");
        row.witch = witch == 1;
        // Words are split on spaces, so a column cannot be left empty; the dash holds its place.
        if (row.shift == "-") row.shift.clear();
        bool knownShift = row.shift.empty();
        for (const char* s : kShifts) knownShift = knownShift || row.shift == s;
        if (!knownShift) return fail("shift must be - or one of L3 L7 L10 L13 L16 L23 L30 L37 L43");
        if (row.newGun == "-") row.newGun.clear();
        if (!row.newGun.empty() && !OneOf(row.newGun, {"G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "G10"}))
            return fail("newgun must be - or one of G2 to G10");
        out.rows.push_back(std::move(row));
    }
    // No single line is to blame here, so the message carries no line number.
    if (out.rows.empty()) {
        error = source + ": no levels";
        return false;
    }
    return true;
}
