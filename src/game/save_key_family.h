#pragma once
// Keys built at run time: a fixed prefix, the decimal number (no leading zeros, no
// separator, invariant digits), then a fixed suffix. "Car" + 7 is "Car7"; 3 + "RoofID"
// is "3RoofID".

#include <charconv>
#include <string>
#include <string_view>

#include "game/save_key.h"

struct SaveKeyFamily {
    std::string_view prefix;
    std::string_view suffix;
    SaveKind kind = SaveKind::Integer;
    int first = 0;  // the numbers the game uses, for tools; Name() accepts any
    int last = 0;

    std::string Name(int number) const {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        std::string name;
        name.reserve(prefix.size() + static_cast<std::size_t>(end - digits) + suffix.size());
        name.append(prefix).append(digits, end).append(suffix);
        return name;
    }
};
