#pragma once
// Reading and writing the weapons' small value records (surface entries, spread and
// crosshair entries) as JSON objects in scene and asset data:
//
//   {"SurfaceName": "Stone", "HitDecal": ["StoneDecal"], "HitSound": ["StoneHit1"]}
//
// An unknown key or a value of the wrong kind is refused with the key it came under,
// so a typo in a weapon file names itself instead of leaving a default behind.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/scene_io/codec.h"

namespace Halberd::detail {

class RecordReader {
public:
    RecordReader(const engine::Json& j, engine::LoadContext& context, std::string expected,
                 std::initializer_list<std::string_view> keys)
        : j_(j), context_(context), expected_(std::move(expected)) {
        if (!j.is_object()) throw engine::FieldError(expected_);
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (std::string_view k : keys) known = known || k == key;
            if (!known) throw engine::FieldError(expected_ + "; \"" + key + "\" is not one of its keys");
        }
    }

    // Leaves `out` as it is when the key is absent.
    template <class V>
    void Get(const char* key, V& out) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        try {
            engine::Codec<V>::Read(*it, out, context_);
        } catch (const engine::FieldError& e) {
            throw engine::FieldError(std::string("\"") + key + "\": " + e.what());
        }
    }

private:
    const engine::Json& j_;
    engine::LoadContext& context_;
    std::string expected_;
};

template <class V>
engine::Json Write(const V& value) {
    return engine::Codec<V>::Write(value);
}

}  // namespace Halberd::detail
