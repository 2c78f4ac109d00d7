#pragma once

namespace store_test {

// Number of global operator new calls so far in this test binary. Lives in its own
// file so the compiler never sees the replaced operators inline at a call site.
long AllocationCount();

}  // namespace store_test
