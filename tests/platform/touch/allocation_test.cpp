// Polls run many times per frame and BeginFrame runs every frame, so neither may
// touch the heap once the queues have warmed up. This file replaces the global
// allocation functions to count heap use on the test's own thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "platform/touch/scripted_feeder.h"
#include "platform/touch/touch_controls.h"

namespace {
// Each thread has its own flag and counter, so allocations on other threads neither add to a
// test's count nor race with it.
thread_local bool gCounting = false;
thread_local long gAllocations = 0;

// malloc(0) may return null, which would look like running out of memory, so a zero size asks for
// one byte. The request is counted before it is made.
void* Allocate(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// This form must report failure as null, so the exception from Allocate is caught here. Going
// through Allocate also means these requests are counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// The operator new forms above get their memory from malloc, so the matching deletes must hand it
// back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace engine {
namespace {

// Counts heap requests on this thread for as long as it lives. Two must not overlap: the inner one
// would reset the shared count and, on leaving, stop the counting for the outer one.
class CountAllocations {
 public:
  CountAllocations() {
    gAllocations = 0;
    gCounting = true;
  }
  ~CountAllocations() { gCounting = false; }
  long count() const { return gAllocations; }
};

// Proves that the replaced operators are really in use, without which a count of 0 in the next
// test would mean nothing. Two requests are expected at least: the vector object and its buffer of
// 64 ints.
TEST(TouchControlsAllocation, CounterSeesHeapUse) {
  CountAllocations counter;
  std::vector<int>* v = new std::vector<int>(64);
  asm volatile("" : : "g"(v) : "memory");  // keep the allocation from being elided
  delete v;
  EXPECT_GE(counter.count(), 2);
}

TEST(TouchControlsAllocation, SteadyFramesAndPollsDoNotAllocate) {
  TouchControls controls;
  ScriptedFeeder feed(controls);
  controls.SetJoystickNames({"pad"});
  float sink = 0.0f;

  // Finger 1 runs in cycles of four frames: for i = 8 to 11 it begins, moves, moves and ends. W is
  // released on each third frame, so key edges and touch phases fall together in varying ways.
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
      sink += controls.GetKey(KeyCode::W) + controls.GetKeyDown(KeyCode::Mouse0) +
              controls.GetKeyUp(KeyCode::Joystick4Button3) + controls.anyKey() + controls.anyKeyDown() +
              controls.GetMouseButton(0) + controls.GetMouseButtonDown(1) + controls.GetMouseButtonUp(2);
      // The unknown axis name is polled on purpose, as a failed lookup must not allocate either.
      sink += controls.GetAxis("joy_1_axis_2") + controls.GetAxisRaw("mouse_axis_0") +
              controls.GetAxis("not_an_axis") + controls.mousePosition().x;
      for (int t = 0; t < controls.touchCount(); ++t) sink += controls.GetTouch(t).position.x;
      sink += static_cast<float>(controls.joystickNames().size()) + controls.cursorLocked();
      sink += static_cast<float>(KeyCodeName(KeyCode::LeftShift).size());
      sink += KeyCodeFromName("leftshift", true).has_value();
    }
  };

  for (int i = 0; i < 8; ++i) frame(i);  // warm-up: lazily created statics, first growth
  {
    CountAllocations counter;
    for (int i = 8; i < 200; ++i) frame(i);
    EXPECT_EQ(counter.count(), 0);
  }
  // Reading the sum keeps the polls from being dropped as unused work.
  EXPECT_NE(sink, 0.0f);
}

}  // namespace
}  // namespace engine
