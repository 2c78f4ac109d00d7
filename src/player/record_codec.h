#pragma once
// The rig's settings objects (the mouse look, the crouch, the kill camera, ...) are
// plain objects inside their component; scene data writes them as one JSON object:
//
//   "m_FPCrouch": {"speed": 2, "smooth": 8, "crouchHeight": 0.5}
//
// A record lists its fields once, next to its class:
//
//   template <> struct Halberd::RecordFields<FPCrouch> {
//       static constexpr auto fields = std::make_tuple(Halberd::RecordField{"speed", &FPCrouch::speed}, ...);
//   };
//
// and gets a codec (keys left out keep their defaults; an unknown key is refused with
// its name) and a remap step, so references inside a record follow an instantiated copy.

#include <string>
#include <tuple>
#include <utility>

#include "platform/scene_io/record_codec.h"

namespace Halberd {

using engine::RecordField;

template <class T>
struct RecordFields;  // specialise with `static constexpr auto fields = std::make_tuple(...)`

template <class T>
concept Record = requires {
    RecordFields<T>::fields;
};

}  // namespace Halberd

// The engine's record codec (platform/scene_io/record_codec.h) reads, writes and remaps
// these records from the list above.
namespace engine {

template <Halberd::Record T>
struct RecordFields<T> {
    static constexpr auto fields = Halberd::RecordFields<T>::fields;
};

}  // namespace engine
