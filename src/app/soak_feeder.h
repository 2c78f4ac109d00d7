#pragma once
// Random play for soak runs (--soak FRAMES): before each frame it queues what a restless
// player might do (keys, mouse and stick axes, the pointer, touches) and now and then
// changes the scene, pauses the app or saves. The same seed plays the same run.

#include <cstdint>
#include <vector>

#include "platform/core/random.h"
#include "platform/devices/key_code.h"
#include "platform/devices/scripted_feeder.h"
#include "platform/math/vector2.h"

namespace engine {
class Runtime;
}

class SoakFeeder {
public:
    SoakFeeder(engine::Runtime& runtime, std::uint64_t seed);

    // Queues the input of frame `frame` (from 0), shown from that frame on.
    void BeforeFrame(std::int64_t frame);

    std::int64_t sceneChanges() const { return sceneChanges_; }
    std::int64_t saves() const { return saves_; }

private:
    void Keys();
    void Axes();
    void Touches();

    engine::Runtime& runtime_;
    engine::Random random_;
    engine::ScriptedFeeder feeder_;
    std::vector<engine::KeyCode> held_;
    bool fingerDown_ = false;
    engine::Vector2 finger_;
    bool paused_ = false;
    std::int64_t nextSceneChange_ = 0;
    std::int64_t sceneChanges_ = 0;
    std::int64_t saves_ = 0;
};
