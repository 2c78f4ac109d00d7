// The on-screen controls run every frame, so once the layer's queues have warmed up a
// frame with fingers on a stick, a button and a look pad must not touch the heap. This
// file replaces the global allocation functions to count heap use on the test's thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/touch/on_screen_button.h"
#include "platform/touch/on_screen_look_pad.h"
#include "platform/touch/on_screen_stick.h"
#include "support/runtime_fixture.h"

namespace {
thread_local bool gCounting = false;
thread_local long gAllocations = 0;

void* Allocate(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

    gAllocations = 0;
    gCounting = true;
    for (int i = 20; i < 120; ++i) frame(i, TouchPhase::Moved);
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_TRUE(runtime().touch().GetMouseButton(0));
}

}  // namespace
}  // namespace engine
