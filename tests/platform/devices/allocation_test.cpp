// Polls run many times per frame and BeginFrame runs every frame, so neither may
// touch the heap once the queues have warmed up.
#include <gtest/gtest.h>

#include <vector>

#include "platform/devices/device_input.h"
#include "platform/devices/scripted_feeder.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

using test::CountAllocations;

// A counter that saw nothing would let the next test pass for no reason. Two allocations are
// expected: the vector object and its 64 ints.
TEST(TouchControlsAllocation, CounterSeesHeapUse) {
    CountAllocations counter;
    std::vector<int>* v = new std::vector<int>(64);
    asm volatile("" : : "g"(v) : "memory");  // keep the allocation from being elided
    delete v;
    EXPECT_GE(counter.count(), 2);
}

TEST(TouchControlsAllocation, SteadyFramesAndPollsDoNotAllocate) {
    DeviceInput controls;
    ScriptedFeeder feed(controls);
    controls.SetJoystickNames({"pad"});
    float sink = 0.0f;

    // One frame of mixed input, then ten rounds of polls. Finger 1 follows a cycle of four frames:
    // it begins at i % 4 == 0, moves, and ends at i % 4 == 3.
    const auto frame = [&](int i) {
        const auto f = static_cast<float>(i);
        feed.KeyDown(KeyCode::W);
        feed.Tap(KeyCode::Mouse0);
        if (i % 3 == 0) feed.KeyUp(KeyCode::W);
        feed.Axis("joy_1_axis_2", f * 0.01f, f * 0.005f);
        feed.Axis("mouse_axis_0", f);
        feed.Pointer({f, f});
        feed.Touch({1, {f, f}, {1, 1}, i % 4 == 0 ? TouchPhase::Began : TouchPhase::Moved});
        feed.Touch({1, {f, f}, {1, 1}, TouchPhase::Moved});
        if (i % 4 == 3) feed.Touch({1, {f, f}, {}, TouchPhase::Ended});
        // Began and Ended together exercise the held-back path.
        feed.Touch({2, {f, 0}, {}, TouchPhase::Began});
        feed.Touch({2, {f, 0}, {}, TouchPhase::Ended});
        controls.BeginFrame();

        for (int poll = 0; poll < 10; ++poll) {
            // Results are summed into sink, which is checked at the end, so the compiler cannot
            // drop the polls as unused.
            sink += controls.GetKey(KeyCode::W) + controls.GetKeyDown(KeyCode::Mouse0) +
                    controls.GetKeyUp(KeyCode::Joystick4Button3) + controls.anyKey() + controls.anyKeyDown() +
                    controls.GetMouseButton(0) + controls.GetMouseButtonDown(1) + controls.GetMouseButtonUp(2);
            sink += controls.GetAxis("joy_1_axis_2") + controls.GetAxisRaw("mouse_axis_0") +
                    controls.GetAxis("not_an_axis") + controls.mousePosition().x;
            for (int t = 0; t < controls.touchCount(); ++t) sink += controls.GetTouch(t).position.x;
            sink += static_cast<float>(controls.joystickNames().size()) + controls.cursorLocked();
            sink += static_cast<float>(KeyCodeName(KeyCode::LeftShift).size());
            sink += KeyCodeFromName("leftshift", true).has_value();
        }
    };

    // Eight frames cover two full cycles of finger 1 and more than two of the key's release every
    // third frame.
    for (int i = 0; i < 8; ++i) frame(i);  // warm-up: lazily created statics, first growth
    {
        // The counter is created after the warm-up and checked before the scope closes, so only
        // frames 8 to 199 are measured. Starting at 8 continues the input pattern without a jump.
        CountAllocations counter;
        for (int i = 8; i < 200; ++i) frame(i);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_NE(sink, 0.0f);
}

}  // namespace
}  // namespace engine
