#pragma once
// A browser of the game's memory on the extender's console, for script developers: it
// shows the current reference's record and follows whatever address (or word index of the
// block shown) is typed next. The game waits while it runs.
#include <cstdint>
#include <cstdio>

#include "vm/instruction.h"

class KORVMACHINE;

namespace keyboard_opcodes {
enum : uint16_t { kMemLook = 0x3F3F };
}

// Where the browser reads and writes; the console unless a test says otherwise.
void SetBrowserConsole(std::FILE* in, std::FILE* out);

// Browses from address until a word that is not a hexadecimal number is typed.
void BrowseMemory(KORVMACHINE& machine, uint32_t address, std::FILE* in, std::FILE* out);

class FUNCMEMLOOK : public FUNCTION {
 public:
  explicit FUNCMEMLOOK(KORVMACHINE* machine);
  bool Execute() override;

 private:
  KORVMACHINE& m;
};
