#include "weapons/weapon.h"

#include <random>

#include "platform/scene_io/type_registry.h"
#include "platform/ui/sprite.h"

namespace Halberd {

Weapon::Weapon() : id(NewId()) {}

std::string Weapon::NewId() {
    // Identifiers must differ between runs and machines, so this draws from the system's
    // entropy rather than the seeded game random.
    static thread_local std::mt19937_64 source{std::random_device{}()};
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    std::uint64_t bits[2] = {source(), source()};
    // Version 4, variant 1, as every random identifier is marked.
    bits[0] = (bits[0] & ~0xf000ULL) | 0x4000ULL;
    bits[1] = (bits[1] & ~(0xc000ULL << 48)) | (0x8000ULL << 48);
    int nibble = 0;
    for (int group : {8, 4, 4, 4, 12}) {
        if (!text.empty()) text.push_back('-');
        for (int i = 0; i < group; ++i, ++nibble) {
            const std::uint64_t word = bits[nibble / 16];
            const int shift = 60 - 4 * (nibble % 16);
            text.push_back(kHex[(word >> shift) & 0xf]);
        }
    }
    return text;
}

void Weapon::Register(engine::TypeRegistry& r) {
    r.Asset<Weapon>("Halberd::Weapon")
        .Field("id", &Weapon::id)
        .Field("displayName", &Weapon::displayName)
        .Field("description", &Weapon::description)
        .Field("group", &Weapon::group)
        .Field("space", &Weapon::space)
        .Field("image", &Weapon::image)
        .Field("drop", &Weapon::drop);
}

}  // namespace Halberd
