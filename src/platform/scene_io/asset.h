#pragma once
// A data asset: a named, shared record loaded from content (a sound clip, a sprite, a
// physic material, a weapon record). Fields are registered like a component's.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

}  // namespace engine
