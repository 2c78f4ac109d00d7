#pragma once
// A soldier's plain parts (its attack and its patrol) are written in scene data as one
// JSON object inside the component that owns them:
//
//   "attack": {"attackPoint": "Soldier/Muzzle", "shoot": {"delay": 0.5, "attackRange": 40}}
//
// A record lists its fields once, next to its class, in a RecordFields specialisation, and
// gets a codec (keys left out keep their defaults; an unknown key is refused with its name)
// and a remap step, so references inside a record follow an instantiated copy.

#include <string>
#include <tuple>
#include <utility>

#include "platform/scene_io/codec.h"
#include "platform/scene_io/type_registry.h"

namespace Halberd::AI {

template <class T, class V>
struct RecordField {
    const char* name;
    V T::*member;
};
template <class T, class V>
RecordField(const char*, V T::*) -> RecordField<T, V>;

template <class T>
struct RecordFields;  // specialise with `static constexpr auto fields = std::make_tuple(...)`

template <class T>
concept Record = requires {
    RecordFields<T>::fields;
};

namespace detail {

template <class T>
std::string RecordExpected() {
    std::string keys;
    std::apply(
        [&](const auto&... f) { ((keys += (keys.empty() ? "" : ", ") + std::string("\"") + f.name + "\""), ...); },
        RecordFields<T>::fields);
    return "an object with the keys " + keys;
}

}  // namespace detail

}  // namespace Halberd::AI

namespace engine {

template <Halberd::AI::Record T>
struct Codec<T> {
    static std::string Expected() { return Halberd::AI::detail::RecordExpected<T>(); }
    static void Read(const Json& j, T& out, LoadContext& context) {
        if (!j.is_object()) throw FieldError(Expected());
        for (const auto& item : j.items()) {
            // Named references, not structured bindings: clang 14 cannot capture those in the lambdas below.
            const std::string& key = item.key();
            const Json& value = item.value();
            bool found = false;
            std::apply(
                [&](const auto&... f) {
                    (([&] {
                         if (found || key != f.name) return;
                         found = true;
                         using V = std::decay_t<decltype(out.*(f.member))>;
                         try {
                             out.*(f.member) = engine::detail::ReadValue<V>(value, context);
                         } catch (const FieldError& e) {
                             throw FieldError("\"" + key + "\": " + e.what());
                         }
                     }()),
                     ...);
                },
                Halberd::AI::RecordFields<T>::fields);
            if (!found) throw FieldError(Expected() + "; \"" + key + "\" is not one of them");
        }
    }
    static Json Write(const T& v) {
        Json j = Json::object();
        std::apply(
            [&](const auto&... f) {
                ((j[f.name] = engine::detail::WriteValue<std::decay_t<decltype(v.*(f.member))>>(v.*(f.member))), ...);
            },
            Halberd::AI::RecordFields<T>::fields);
        return j;
    }
};

namespace detail {

template <Halberd::AI::Record T>
struct Remapper<T> {
    static constexpr bool kAny = std::apply(
        [](const auto&... f) {
            return (Remapper<std::decay_t<decltype(std::declval<T&>().*(f.member))>>::kAny || ...);
        },
        Halberd::AI::RecordFields<T>::fields);
    static void Remap(T& record, const CloneMap& map) {
        std::apply(
            [&](const auto&... f) {
                (Remapper<std::decay_t<decltype(record.*(f.member))>>::Remap(record.*(f.member), map), ...);
            },
            Halberd::AI::RecordFields<T>::fields);
    }
};

}  // namespace detail

}  // namespace engine
