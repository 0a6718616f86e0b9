/*
 * Replaces the global allocation operators with malloc and free, adding to one plain counter on
 * the way, failed attempts included.
 */
#include "support/counting_new.h"

#include <cstdlib>
#include <new>

namespace {
long allocations;
}  // namespace

long bench::AllocationCount() { return allocations; }

void* operator new(size_t n) {
  ++allocations;
  // malloc(0) may return null, which would pass for exhaustion; one byte avoids that.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
// Forwards to the scalar form, so an array counts once.
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
