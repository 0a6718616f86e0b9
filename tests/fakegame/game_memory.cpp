#include "game_memory.h"

#include <windows.h>

#include "scenario.h"

// The linker puts .init first in .text, so with image base 0x400000 this array starts at
// 0x401000 and the game's addresses (0x403A10 ... 0x7D287C) are ordinary memory of ours.
__attribute__((section(".init"), used, aligned(4096))) unsigned char gameImage[fakegame::kGameImageEnd -
                                                                              fakegame::kGameImageStart] = {1};

namespace fakegame {

void PrepareGameMemory() {
  DWORD old = 0;
  VirtualProtect(gameImage, sizeof(gameImage), PAGE_EXECUTE_READWRITE, &old);
  std::memset(gameImage, 0, sizeof(gameImage));
  if (reinterpret_cast<uintptr_t>(gameImage) != kGameImageStart) {
    Log("game-memory misplaced %p", static_cast<void*>(gameImage));
  }
}

}  // namespace fakegame
