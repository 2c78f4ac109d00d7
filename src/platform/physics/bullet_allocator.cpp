#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/physics/detail/world_impl.h"

namespace engine::detail {

namespace {

// Bullet's memory goes through here. Blocks it frees are kept, by size, for its next
// requests: its broadphase trees trade nodes back and forth as bodies fall asleep and
// wake, and a steady world should not go to the heap for that. Only requests the kept
// blocks cannot serve reach the heap, and those are counted, so tests and benchmarks
// can tell that a steady-state step allocates nothing.
constexpr std::size_t kHeader = 16;  // keeps the blocks 16-byte aligned
constexpr std::size_t kGrain = 32;
constexpr std::size_t kKeptClasses = 32;  // blocks up to 1 KiB are kept
std::atomic<std::int64_t> gLibraryAllocations{0};
std::mutex gKeptMutex;
std::array<void*, kKeptClasses> gKept{};  // a free list per size class

void* CountingAlloc(std::size_t size) {
    const std::size_t sizeClass = (size + kGrain - 1) / kGrain;  // 1-based; 0 for blocks not kept
    if (sizeClass >= 1 && sizeClass <= kKeptClasses) {
        const std::lock_guard lock(gKeptMutex);
        if (void* block = gKept[sizeClass - 1]) {
            gKept[sizeClass - 1] = *static_cast<void**>(block);
            return block;
        }
    }
    const bool kept = sizeClass >= 1 && sizeClass <= kKeptClasses;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (kept ? sizeClass * kGrain : size)));
    if (!raw) return nullptr;
    gLibraryAllocations.fetch_add(1, std::memory_order_relaxed);
    *reinterpret_cast<std::size_t*>(raw) = kept ? sizeClass : 0;
    return raw + kHeader;
}

void CountingFree(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(raw);
    if (sizeClass == 0) {
        std::free(raw);
        return;
    }
    const std::lock_guard lock(gKeptMutex);
    *static_cast<void**>(block) = gKept[sizeClass - 1];
    gKept[sizeClass - 1] = block;
}

}  // namespace

void InstallAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(CountingAlloc, CountingFree);
        return true;
    }();
    (void)installed;
}

std::int64_t LibraryAllocationCount() { return gLibraryAllocations.load(std::memory_order_relaxed); }

namespace {

// Installed before main, ahead of anything Bullet could allocate: a block must be freed
// by the allocator that made it.
const struct AllocatorInstaller {
    AllocatorInstaller() { InstallAllocator(); }
} gInstaller;

}  // namespace

}  // namespace engine::detail
