// The on-screen controls run every frame, so once the layer's queues have warmed up a
// frame with fingers on a stick, a button and a look pad must not touch the heap.
#include <gtest/gtest.h>

#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "support/allocation_counter.h"
#include "support/runtime_fixture.h"

namespace engine {
namespace {

class OnScreenControlsAllocationTest : public test::RuntimeFixture {};

TEST_F(OnScreenControlsAllocationTest, SteadyFramesAllocateNothing) {
    auto* stick = MakeWith<OnScreenStick>("Move");
    stick->area = {0, 0, 200, 200};
    stick->rightKey = KeyCode::D;
    stick->leftKey = KeyCode::A;
    auto* fire = MakeWith<OnScreenButton>("Fire");
    fire->area = {1700, 0, 200, 200};
    fire->key = KeyCode::Mouse0;
    auto* look = MakeWith<OnScreenLookPad>("Look");
    look->area = {960, 300, 960, 780};

    auto frame = [&](int i, TouchPhase phase) {
        // The stick swings from side to side so its keys go down and up.
        feeder().Touch({1, {i % 2 ? 190.0f : 10.0f, 100}, {}, phase});
        feeder().Touch({2, {1800, 100}, {}, phase});
        feeder().Touch({3, {1200, 600}, {static_cast<float>(i % 5), 1}, phase});
        Step();
    };
    frame(0, TouchPhase::Began);
    for (int i = 1; i < 20; ++i) frame(i, TouchPhase::Moved);  // warm-up

    {
        test::CountAllocations counter;
        for (int i = 20; i < 120; ++i) frame(i, TouchPhase::Moved);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_TRUE(runtime().devices().GetMouseButton(0));
}

}  // namespace
}  // namespace engine
