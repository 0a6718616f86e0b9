/* The allocation helpers the test files use, over the process heap. */
#ifndef DV_PEER_HEAP_H
#define DV_PEER_HEAP_H
#include <windows.h>

static inline void *heap_alloc(SIZE_T size) { return HeapAlloc(GetProcessHeap(), 0, size); }
static inline void *heap_alloc_zero(SIZE_T size) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size); }
static inline void *heap_realloc(void *memory, SIZE_T size)
{
    return memory ? HeapReAlloc(GetProcessHeap(), 0, memory, size) : HeapAlloc(GetProcessHeap(), 0, size);
}
static inline void heap_free(void *memory) { HeapFree(GetProcessHeap(), 0, memory); }
#endif
