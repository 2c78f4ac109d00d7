/*
 * Turns one seeded random stream into play: each call of BeforeFrame moves the pinned device
 * clock, then queues keys, axes and touches, and after those may toggle the pause, save or load a
 * scene. Everything draws from the same generator, so adding, dropping or reordering a draw shifts
 * all that follow and a seed then plays another run. Held keys, the finger and the pause state
 * carry over between frames, so that each release or resume answers an earlier press or pause.
 */
#include "app/soak_feeder.h"

#include <algorithm>
#include <iterator>

#include "platform/core/date_time.h"
#include "platform/core/device_clock.h"
#include "platform/core/runtime.h"

namespace {

using engine::KeyCode;

// What the game's bindings and screens listen to, plus a few they don't.
constexpr KeyCode kKeys[] = {
    KeyCode::W,
    KeyCode::A,
    KeyCode::S,
    KeyCode::D,
    KeyCode::Space,
    KeyCode::LeftShift,
    KeyCode::LeftControl,
    KeyCode::Mouse0,
    KeyCode::Mouse1,
    KeyCode::R,
    KeyCode::E,
    KeyCode::Q,
    KeyCode::F,
    KeyCode::G,
    KeyCode::C,
    KeyCode::Escape,
    KeyCode::Return,
    KeyCode::Tab,
    KeyCode::Alpha1,
    KeyCode::Alpha2,
    KeyCode::Alpha3,
    KeyCode::UpArrow,
    KeyCode::DownArrow,
    KeyCode::LeftArrow,
    KeyCode::RightArrow,
    KeyCode::JoystickButton0,
    KeyCode::JoystickButton1,
    KeyCode::JoystickButton2,
    KeyCode::JoystickButton7,
};

constexpr const char* kAxes[] = {"mouse_axis_0", "mouse_axis_1", "mouse_axis_2", "joy_0_axis_0",
                                 "joy_0_axis_1", "joy_0_axis_3", "joy_0_axis_4", "joy_1_axis_2"};

constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 720;

}  // namespace

SoakFeeder::SoakFeeder(engine::Runtime& runtime, std::uint64_t seed)
    : runtime_(runtime), random_(seed), feeder_(runtime.devices()) {
    // A key is in held_ at most once, so room for the whole table means the list never has to
    // grow.
    held_.reserve(std::size(kKeys));
    // The chest and energy timers read the device clock: left on the system's, a soak
    // that happens to open the chest stores the moment it ran, and one seed no longer
    // plays one run. Pinned here, it moves only with the soak's own frames.
    engine::DeviceClock::Of(runtime).Set(*engine::DateTime::FromFields(2026, 1, 1, 12));
}

void SoakFeeder::BeforeFrame(std::int64_t frame) {
    engine::DeviceClock::Of(runtime_).Advance(runtime_.time().unscaledDeltaTime());
    Keys();
    Axes();
    Touches();
    // About one frame in 500; the flag flips each time, so pause and resume notices alternate.
    if (random_.value() < 0.002f) {
        paused_ = !paused_;
        runtime_.NotifyAppPause(paused_);
    }
    if (frame % 150 == 149) {
        // The remainder keeps the stored number small enough for an int: frame 1000049 is stored
        // as 49.
        runtime_.prefs().SetInt("SoakFrame", static_cast<int>(frame % 1000000));
        runtime_.prefs().Flush();
        ++saves_;
    }
    // Frame 0 passes this test because nextSceneChange_ starts at 0, but it only sets the first
    // date: a draw of 300 there puts the first change at frame 300. A refused load is not counted
    // and waits for a new date as well.
    if (frame >= nextSceneChange_ && runtime_.sceneCount() > 0) {
        if (frame > 0 && runtime_.LoadScene(random_.Range(0, runtime_.sceneCount()))) ++sceneChanges_;
        nextSceneChange_ = frame + random_.Range(120, 900);
    }
}

void SoakFeeder::Keys() {
    const int presses = random_.Range(0, 3);
    for (int i = 0; i < presses; ++i) {
        const KeyCode key = kKeys[random_.Range(0, static_cast<int>(std::size(kKeys)))];
        const auto it = std::find(held_.begin(), held_.end(), key);
        // A held key that is drawn again is let go, so no key goes down twice without a release
        // between.
        if (it != held_.end()) {
            feeder_.KeyUp(key);
            held_.erase(it);
        } else if (random_.value() < 0.5f) {
            feeder_.Tap(key);
        } else {
            feeder_.KeyDown(key);
            held_.push_back(key);
        }
    }
}

void SoakFeeder::Axes() {
    if (random_.value() < 0.3f) {
        const char* axis = kAxes[random_.Range(0, static_cast<int>(std::size(kAxes)))];
        feeder_.Axis(axis, random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
    }
    if (random_.value() < 0.1f)
        feeder_.Pointer({random_.Range(0.0f, kScreenWidth), random_.Range(0.0f, kScreenHeight)});
}

// One finger, always id 0, goes through Began, any number of Moved and then Ended or Canceled.
// With a 5% chance to lift on each later frame, a touch lasts about 20 frames.
void SoakFeeder::Touches() {
    if (!fingerDown_ && random_.value() < 0.02f) {
        fingerDown_ = true;
        finger_ = {random_.Range(0.0f, kScreenWidth), random_.Range(0.0f, kScreenHeight)};
        feeder_.Touch({0, finger_, {}, engine::TouchPhase::Began});
    } else if (fingerDown_) {
        if (random_.value() < 0.05f) {
            fingerDown_ = false;
            const bool canceled = random_.value() < 0.1f;
            feeder_.Touch({0, finger_, {}, canceled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended});
        } else {
            const engine::Vector2 delta{random_.Range(-20.0f, 20.0f), random_.Range(-20.0f, 20.0f)};
            // Clamped so that a long drag stops at the screen's edge: from x = 1275, a step of 15
            // ends at 1280.
            finger_ = {std::clamp(finger_.x + delta.x, 0.0f, kScreenWidth),
                       std::clamp(finger_.y + delta.y, 0.0f, kScreenHeight)};
            feeder_.Touch({0, finger_, delta, engine::TouchPhase::Moved});
        }
    }
}
