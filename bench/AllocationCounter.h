// Heap use of the benchmark process: every global operator new and delete of the program goes
// through the replacements in AllocationCounter.cpp, which count calls and live bytes.
#pragma once

#include <cstddef>

namespace bench {

// Allocations since the start of the process.
std::size_t allocationCount();
// Bytes currently allocated through operator new (usable sizes, as the allocator rounds them).
long long liveBytes();

}  // namespace bench
