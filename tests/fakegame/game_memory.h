#pragma once
// The game's memory at its documented fixed addresses. The range 0x401000..0x7E1000 is an
// array in the double's own image (see game_memory.cpp), so the addresses are real memory
// the proxy and the script extender read and write.
#include <cstdint>
#include <cstring>

namespace fakegame {

constexpr uint32_t kGameImageStart = 0x401000;
constexpr uint32_t kGameImageEnd = 0x7E1000;

void PrepareGameMemory();

template <class T>
T& GameAt(uint32_t address) {
  return *reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

}  // namespace fakegame
