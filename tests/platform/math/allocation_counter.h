#pragma once

// Counts global operator new calls made on the current thread while a
// CountAllocations is alive. The replacement allocation functions live in
// allocation_counter.cpp, kept apart so no test file inlines them.
namespace engine::test {

class CountAllocations {
 public:
  CountAllocations();
  ~CountAllocations();
  CountAllocations(const CountAllocations&) = delete;
  CountAllocations& operator=(const CountAllocations&) = delete;
  long count() const;
};

}  // namespace engine::test
