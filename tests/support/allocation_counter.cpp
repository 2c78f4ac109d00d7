/*
 * Replaces the program's global new and delete with malloc and free plus counting. Each allocation
 * adds to process-wide atomic totals and to counters of its own thread; CountAllocations remembers
 * the thread's counters at construction and reports the difference. Frees are not counted, so the
 * numbers only grow.
 */
#include "support/allocation_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough for these two: each addition is atomic, and no other data is published
// through them.
std::atomic<std::uint64_t> totalCount{0};
std::atomic<std::uint64_t> totalBytes{0};
thread_local long threadCount = 0;
thread_local std::uint64_t threadBytes = 0;

// Out of line, so the compiler never pairs an inlined malloc with a sized delete.
[[gnu::noinline]] void* Allocate(std::size_t size) {
    // Counted before the attempt, so a request that then fails is included.
    totalCount.fetch_add(1, std::memory_order_relaxed);
    totalBytes.fetch_add(size, std::memory_order_relaxed);
    ++threadCount;
    threadBytes += size;
    // malloc(0) may return null, which would look like a failure, so one byte is requested while
    // the byte count still grows by 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t align) {
    totalCount.fetch_add(1, std::memory_order_relaxed);
    totalBytes.fetch_add(size, std::memory_order_relaxed);
    ++threadCount;
    threadBytes += size;
    void* p = nullptr;
    // posix_memalign needs a power of two that is a multiple of the pointer size, so with 8-byte
    // pointers an alignment of 4 is raised to 8.
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (posix_memalign(&p, alignment, size ? size : 1) == 0) return p;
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
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Every form of delete can end in free, because memory from both malloc and posix_memalign is
// released that way.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace engine::test {

// The two loads are separate, so while other threads allocate, the count and the bytes may belong
// to slightly different moments.
AllocationTotals AllocationsSoFar() {
    return {totalCount.load(std::memory_order_relaxed), totalBytes.load(std::memory_order_relaxed)};
}

CountAllocations::CountAllocations() : startCount_(threadCount), startBytes_(threadBytes) {}
CountAllocations::~CountAllocations() = default;
// Read it on the thread that made the object, since threadCount is the calling thread's own. A
// start of 120 and a current 123 give 3.
long CountAllocations::count() const { return threadCount - startCount_; }
std::uint64_t CountAllocations::bytes() const { return threadBytes - startBytes_; }

}  // namespace engine::test
