#pragma once
// A record: a plain struct written in scene data as one JSON object, its fields listed
// once beside it. Reading (strict, through ObjectReader: keys left out keep the record's
// defaults), writing, and pointing references at an instantiated copy all follow the list:
//
//   template <>
//   struct engine::RecordFields<CrosshairParam> {
//       static std::string Expected();  // optional: "an object with the keys ..." otherwise
//       static constexpr auto fields = std::make_tuple(engine::RecordField{"state", &CrosshairParam::state},
//                                                      engine::RecordField{"force", &CrosshairParam::force});
//   };

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/scene_io/codec.h"
#include "platform/scene_io/object_reader.h"
#include "platform/scene_io/object_writer.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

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
constexpr auto RecordKeys() {
    return std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.name...}; },
                      RecordFields<T>::fields);
}

}  // namespace detail

template <Record T>
struct Codec<T> {
    static std::string Expected() {
        if constexpr (requires { RecordFields<T>::Expected(); }) {
            return RecordFields<T>::Expected();
        } else {
            std::string keys;
            for (std::string_view k : detail::RecordKeys<T>())
                keys += (keys.empty() ? "\"" : ", \"") + std::string(k) + "\"";
            return "an object with the keys " + keys;
        }
    }
    static void Read(const Json& j, T& out, LoadContext& context) {
        static constexpr auto keys = detail::RecordKeys<T>();
        const ObjectReader in(j, context, Expected(), keys);
        std::apply([&](const auto&... f) { (in.Optional(f.name, out.*(f.member)), ...); }, RecordFields<T>::fields);
    }
    static Json Write(const T& v) {
        ObjectWriter out;
        std::apply([&](const auto&... f) { (out.Put(f.name, v.*(f.member)), ...); }, RecordFields<T>::fields);
        return out.Take();
    }
};

// A record held by pointer (lists of configurations that code shares); null writes as null.
template <Record T>
struct Codec<std::unique_ptr<T>> {
    static std::string Expected() { return Codec<T>::Expected(); }
    static void Read(const Json& j, std::unique_ptr<T>& out, LoadContext& context) {
        auto record = std::make_unique<T>();
        Codec<T>::Read(j, *record, context);
        out = std::move(record);
    }
    static Json Write(const std::unique_ptr<T>& p) { return p ? Codec<T>::Write(*p) : Json(); }
};

template <Record T>
requires(!std::is_base_of_v<Asset, T>) struct Codec<std::shared_ptr<T>> {
    static std::string Expected() { return Codec<T>::Expected(); }
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& context) {
        auto record = std::make_shared<T>();
        Codec<T>::Read(j, *record, context);
        out = std::move(record);
    }
    static Json Write(const std::shared_ptr<T>& p) { return p ? Codec<T>::Write(*p) : Json(); }
};

namespace detail {

template <Record T>
struct Remapper<T> {
    static constexpr bool kAny = std::apply(
        [](const auto&... f) {
            return (Remapper<std::decay_t<decltype(std::declval<T&>().*(f.member))>>::kAny || ...);
        },
        RecordFields<T>::fields);
    static void Remap(T& record, const CloneMap& map) {
        std::apply(
            [&](const auto&... f) {
                (Remapper<std::decay_t<decltype(record.*(f.member))>>::Remap(record.*(f.member), map), ...);
            },
            RecordFields<T>::fields);
    }
};

}  // namespace detail

}  // namespace engine
