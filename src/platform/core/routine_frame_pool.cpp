// The pool behind coroutine frames: blocks of 64-byte size classes up to 4 KiB, kept on
// per-thread free lists once freed and handed out again for the next frame of that
// class. Larger frames go straight to the heap. Under AddressSanitizer the pool steps
// aside, so a use of a finished sequence's frame is still caught.

#include <new>
#include <vector>

#include "platform/core/routine.h"

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

struct FreeLists {
    std::vector<void*> lists[kClasses + 1];
};

// Never destroyed: sequences of objects that outlive the thread's locals (a runtime held
// in a static) still hand their frames back at exit.
FreeLists& Lists() {
    thread_local FreeLists* lists = new FreeLists;
    return *lists;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c > kClasses) return ::operator new(size);
    std::vector<void*>& list = Lists().lists[c];
    if (list.empty()) {
        list.reserve(list.capacity() + 1);  // the slot its return will need, taken now
        return ::operator new(c* kGrain);
    }
    void* block = list.back();
    list.pop_back();
    return block;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = Lists().lists[c];
    if (list.size() == list.capacity()) {
        ::operator delete(frame);  // no room kept for it: cannot happen after the reserve above
        return;
    }
    list.push_back(frame);
}

}  // namespace engine::detail
