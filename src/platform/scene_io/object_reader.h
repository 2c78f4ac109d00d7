#pragma once
// Reads one JSON object of known keys into fields, each value through its field's codec:
//
//   ObjectReader in(j, context, Expected(), {"name", "speed", "transitions"});
//   in.Required("name", state.name);   // absent: refused, naming the key
//   in.Optional("speed", state.speed); // absent: left as it is; true when present
//
// Strict: a value that is not an object, a key not in the list, a value its codec refuses
// or a missing required key throws a FieldError at that key (path "/key"), so the
// loader's message names the file, the path inside it and the key. `expected` describes
// the whole object ("a state {\"name\": N, ...}") and opens the messages about it.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene_io/codec.h"

namespace engine {

class ObjectReader {
public:
    ObjectReader(const Json& j, LoadContext& context, std::string expected, std::span<const std::string_view> keys);
    ObjectReader(const Json& j, LoadContext& context, std::string expected,
                 std::initializer_list<std::string_view> keys)
        : ObjectReader(j, context, std::move(expected), std::span<const std::string_view>(keys.begin(), keys.size())) {}

    // Reads `key` into `out` when present; false (and `out` as it was) when absent.
    template <class T>
    bool Optional(const char* key, T& out) const {
        const Json* value = Find(key);
        if (!value) return false;
        try {
            Codec<T>::Read(*value, out, context_);
        } catch (const FieldError& e) {
            throw e.At(key, DescribeJson(*value));
        }
        return true;
    }
    template <class T>
    void Required(const char* key, T& out) const {
        if (!Optional(key, out)) Missing(key);
    }
    // A required string that may not be empty.
    std::string RequiredName(const char* key) const;

    // The raw value under `key`, for a key read by hand; null when absent.
    const Json* Find(const char* key) const;
    bool Has(const char* key) const { return Find(key) != nullptr; }
    // Refuses the value under `key`: "expected `what`, got <the value>" at the key.
    [[noreturn]] void Refuse(const char* key, const std::string& what) const;
    // Refuses a missing key: "<expected> needs \"key\"" at the key.
    [[noreturn]] void Missing(const char* key) const;

    const std::string& expected() const { return expected_; }
    LoadContext& context() const { return context_; }

private:
    const Json& j_;
    LoadContext& context_;
    std::string expected_;
};

}  // namespace engine
