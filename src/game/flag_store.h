#pragma once
// Booleans in the store, as the integers 1 and 0. Only an exact 1 reads as true, so a
// key that holds 2 (or nothing) is false.

#include <string>

namespace engine {
class TypeRegistry;
}

class FlagStore {
public:
    static void SetBool(const std::string& key, bool state);
    static bool GetBool(const std::string& key);

    static void Register(engine::TypeRegistry& r);
};
