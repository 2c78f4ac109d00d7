#pragma once
// Counts heap allocations, for tests and benchmarks that promise a steady state
// allocates nothing. Linking this library replaces the global allocation functions of
// the program (they are plain malloc/free with a count); nothing else changes.
//
//   engine::test::CountAllocations counter;   // this thread, from now on
//   for (...) runtime.Step(dt);
//   EXPECT_EQ(counter.count(), 0);

#include <cstdint>

namespace engine::test {

// Every allocation of the process since it started, on any thread.
struct AllocationTotals {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;
};
AllocationTotals AllocationsSoFar();

// Allocations made on the calling thread while this object lives.
class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    long count() const;
    std::uint64_t bytes() const;

private:
    long startCount_;
    std::uint64_t startBytes_;
};

}  // namespace engine::test
