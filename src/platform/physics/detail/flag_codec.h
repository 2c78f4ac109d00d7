/*
 * Converts a flag enum to and from JSON through the table of names registered for it, so the
 * specialisations at the end need no code of their own. Read ORs the named members together; Write
 * prefers one exact name and otherwise lists single-bit members.
 */
#pragma once
// Scene data names a set of flags by one member ("FreezeRotation") or by a list of them
// (["FreezePositionY", "FreezeRotation"]). Included wherever such a field registers, so
// every file sees the same codec.

#include <cstdint>
#include <string>

#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_io/codec.h"

namespace engine {

namespace detail {

template <class E>
struct FlagCodec {
    static const EnumTable* Table() { return FindEnumTable(typeid(E)); }
    static std::string Expected() {
        const EnumTable* table = Table();
        return "a member of " + (table ? table->name : std::string("an unregistered set of flags")) +
               " or a list of them";
    }
    static void Read(const Json& j, E& out, LoadContext&) {
        const EnumTable* table = Table();
        if (!table) throw FieldError(Expected());
        std::uint32_t bits = 0;
        auto add = [&](const Json& item) {
            if (item.is_string())
                for (const auto& [name, value] : table->members)
                    if (name == item.get_ref<const std::string&>()) {
                        bits |= static_cast<std::uint32_t>(value);
                        return;
                    }
            // Reached by an unknown name and by any item that is not a string, a nested list
            // included.
            throw FieldError(Expected());
        };
        if (j.is_array()) {
            for (const Json& item : j) add(item);
        } else {
            add(j);
        }
        // Assigned only once every item is matched, so a throw leaves the field as it was; an
        // empty list gives 0.
        out = static_cast<E>(bits);
    }
    static Json Write(const E& v) {
        const auto bits = static_cast<std::uint32_t>(v);
        const EnumTable* table = Table();
        if (!table) return bits;
        for (const auto& [name, value] : table->members)
            if (static_cast<std::uint32_t>(value) == bits) return name;
        Json list = Json::array();
        for (const auto& [name, value] : table->members) {
            const auto member = static_cast<std::uint32_t>(value);
            // Keeps single-bit members only: with members 2, 4 and 7 and bits 6, 4 & 3 is 0 and
            // passes, 7 & 6 is 6 and is skipped, so 2 and 4 are listed.
            if (member != 0 && (member & (member - 1)) == 0 && (bits & member)) list.push_back(name);
        }
        return list;
    }
};

}  // namespace detail

template <>
struct Codec<RigidbodyConstraints> : detail::FlagCodec<RigidbodyConstraints> {};
template <>
struct Codec<CollisionFlags> : detail::FlagCodec<CollisionFlags> {};

}  // namespace engine
