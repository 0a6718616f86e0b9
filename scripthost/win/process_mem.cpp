/*
 * Copies bytes into and out of another process, adding the region's own offset to the caller's in
 * 32 bits and reporting a failed system call as false.
 */
#include "win/process_mem.h"

namespace {
void* At(uint32_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }
}  // namespace

bool PROCESSMEM::Read(uint32_t offset, void* destination, uint32_t length) {
  SIZE_T done = 0;
  return ReadProcessMemory(process_, At(offset + offset_), destination, length, &done) != 0;
}

bool PROCESSMEM::Write(uint32_t offset, const void* source, uint32_t length) {
  SIZE_T done = 0;
  return WriteProcessMemory(process_, At(offset + offset_), source, length, &done) != 0;
}
