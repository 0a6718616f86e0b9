#pragma once
// Wrappers whose real object has died are not freed at once: a game may still touch a stale
// pointer for a moment. They wait in a list of 256; when a list is full at the next death, both
// lists are freed in one batch. Pure logic, no platform header.
#include <cstddef>

namespace d3d9rules {

template <class T, size_t N = 256>
struct RetiredList {
  T* items[N] = {};
  size_t count = 0;

  bool Full() const { return count == N; }
  template <class FreeFn>
  void FreeAll(FreeFn free) {
    for (size_t i = 0; i < count; ++i) free(items[i]);
    count = 0;
  }
};

// Lists `dead` in `list`; a full list first frees every wrapper of both lists.
template <class T, class U, size_t N, class FreeT, class FreeU>
void Retire(RetiredList<T, N>& list, RetiredList<U, N>& other, T* dead, FreeT freeT, FreeU freeU) {
  if (list.Full()) {
    list.FreeAll(freeT);
    other.FreeAll(freeU);
  }
  list.items[list.count++] = dead;
}

}  // namespace d3d9rules
