#pragma once
// A sound: a named clip with its length. The windowed front end finds the samples by
// the name; the headless form only needs to know how long the clip plays.
//
//   {"assets": [{"type": "AudioClip", "name": "Shot", "length": 0.4}]}

#include "platform/scene_io/asset.h"

namespace engine {

class TypeRegistry;

class AudioClip final : public Asset {
public:
    float length = 0;  // seconds at pitch 1

    static void Register(TypeRegistry& registry);
};

}  // namespace engine
