#pragma once
// Small helpers for the animation records' codecs: a record is a JSON object with
// known keys, some required; a wrong value says which key and what it should be.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/scene_io/codec.h"

namespace engine::detail {

inline void CheckKeys(const Json& j, std::initializer_list<std::string_view> keys, const std::string& expected) {
    if (!j.is_object()) throw FieldError(expected);
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == key;
        if (!known) throw FieldError(expected + "; \"" + key + "\" is not one of its keys");
    }
}

// Reads `key` into `out` through its codec when present; false when absent.
template <class T>
bool ReadKey(const Json& j, const char* key, T& out, LoadContext& context, const std::string& expected,
             bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw FieldError(expected + " with \"" + key + "\"");
        return false;
    }
    try {
        Codec<T>::Read(*it, out, context);
    } catch (const FieldError& e) {
        throw FieldError(expected + " whose \"" + key + "\" is " + e.what());
    }
    return true;
}

inline std::string RequiredName(const Json& j, const char* key, const std::string& expected) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw FieldError(expected + " with a \"" + key + "\" string");
    return it->get<std::string>();
}

}  // namespace engine::detail
