#pragma once
// Writes a record as a JSON object, each value through its field's codec, so a record's
// writer lists its keys the way its ObjectReader does:
//
//   return ObjectWriter().Put("state", p.state).Put("force", p.force).Take();

#include <utility>

#include "platform/scene_io/codec.h"

namespace engine {

class ObjectWriter {
public:
    template <class T>
    ObjectWriter& Put(const char* key, const T& value) {
        j_[key] = Codec<T>::Write(value);
        return *this;
    }
    Json Take() { return std::move(j_); }

private:
    Json j_ = Json::object();
};

}  // namespace engine
