/*
 * Checks a whole JSON object before any of its fields is read, then answers lookups by key.
 * Because the constructor throws on a wrong shape or an unlisted key, the later calls only have to
 * deal with absent keys and unsuitable values. The JSON and the context are held by reference and
 * must outlive the reader.
 */
#include "platform/scene_io/object_reader.h"

namespace engine {

ObjectReader::ObjectReader(const Json& j, LoadContext& context, std::string expected,
                           std::span<const std::string_view> keys)
    : j_(j), context_(context), expected_(std::move(expected)) {
    // The parameter `expected` was moved from in the initialiser list, so the body must use the
    // member.
    if (!j.is_object()) throw FieldError(expected_);
    for (const auto& item : j.items()) {
        bool known = false;
        for (std::string_view k : keys) known = known || k == item.key();
        if (!known) throw FieldError::Plain(expected_ + " has no key \"" + item.key() + "\"").At(item.key(), {});
    }
}

std::string ObjectReader::RequiredName(const char* key) const {
    std::string name;
    Required(key, name);
    if (name.empty()) Refuse(key, "a name that is not empty");
    return name;
}

const Json* ObjectReader::Find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

void ObjectReader::Refuse(const char* key, const std::string& what) const {
    const Json* value = Find(key);
    throw FieldError(what).At(key, value ? DescribeJson(*value) : "nothing");
}

void ObjectReader::Missing(const char* key) const {
    throw FieldError::Plain(expected_ + " needs \"" + key + "\"").At(key, {});
}

}  // namespace engine
