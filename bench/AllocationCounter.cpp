/*
 * Replaces the global operator new and delete with versions built on malloc and free, which keep a
 * running allocation count and a balance of live bytes.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The benchmark runs the agent on one thread; the library's own threads do not allocate while a
// cycle is measured.
std::size_t gAllocations = 0;
long long gLiveBytes = 0;

void* allocate(std::size_t size) {
  // malloc(0) may return null, which would be mistaken for exhausted memory.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  ++gAllocations;
  gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  // Read before free, while the block is still valid; the same measure as in allocate() makes the
  // balance return to zero.
  gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

namespace bench {

std::size_t allocationCount() { return gAllocations; }
long long liveBytes() { return gLiveBytes; }

}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The nothrow form must report failure as null, so the bad_alloc from allocate() stops here; a
  // failed request is not counted.
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
