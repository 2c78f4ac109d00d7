#pragma once
// One fixed key of the saved progress: its exact name, how it is stored, and what a
// read gives back while the key is absent.

#include <string_view>

// How a key's value is held in the store. Booleans are integers 1/0 read through
// FlagStore: only an exact 1 is true.
enum class SaveKind { Integer, Float, String, Boolean };

struct SaveKey {
    std::string_view name;
    SaveKind kind = SaveKind::Integer;
    int absentInt = 0;  // what an integer read returns while the key is absent
};
