#pragma once
// The machine bound to the game process: the script region holding a copy of the game
// script being served, the stack region, a window onto the game's memory, the register
// file, the thread context exchanged with the debugger, and the pending return breakpoint.
#include <cstdint>

#include "vm/buf_space.h"
#include "vm/hw_breakpoint.h"
#include "vm/thread_context.h"
#include "vm/virtual_machine.h"

inline constexpr uint32_t kScriptMemBase = 0x00000000;
inline constexpr uint32_t kStackMemBase = 0xFFFF0000;
inline constexpr uint32_t kGeneralMemBase = 0x00010000;
inline constexpr uint32_t kGeneralMemSize = 0xFFFE0000;

class KORVMACHINE : public VIRTUALMACHINE {
 public:
  // gameMemory is the window onto the game (GENERALMEM); the machine owns it from here on.
  KORVMACHINE(void* processHandle, uint32_t imageBase, ADDRESSSPACE* gameMemory);

  bool GetRegister(uint32_t number, uint32_t& value) override;
  bool SetRegister(uint32_t number, uint32_t value) override;
  // Kind 1: load the current script's compiled data into the script region, forget the
  // interned lookups and empty the stack.
  bool Interrupt(uint32_t kind) override;

  virtual void dumpmem(uint32_t address, uint32_t length);
  // The text of a text value, or null for none.
  virtual const char* GetString(uint32_t value);
  virtual uint32_t GetScript() { return script_; }
  virtual bool SetScript(uint32_t address);
  virtual const ThreadContext& GetContext() { return context_; }
  virtual void SetContext(const ThreadContext& context) { context_ = context; }
  virtual bool SetPendingBreakpoint(HWBREAKPOINT* breakpoint);
  virtual HWBREAKPOINT* GetPendingBreakpoint() { return pending_; }

  // Size of the served script's compiled data, and how much of it the script region holds
  // (0 when the script object could not be read).
  uint32_t ScriptSize() const;
  uint32_t LoadedSize() const { return loaded_; }
  // Runs the extender instruction whose opcode the game reported at start. Refuses without
  // running it when the copy does not hold that opcode there or its operands run past the
  // copy; refuses after running it when it sends the script outside its data or leaves it
  // where it was. next is where the game's script goes on.
  bool RunAt(uint16_t opcode, uint32_t start, uint32_t& next);
  // The decoder's walk over the extender instructions from start; next and nextOpcode are
  // where the game's decoder goes on. False when the walk cannot end inside the script.
  bool SkipAt(uint16_t opcode, uint32_t start, uint32_t& next, uint16_t& nextOpcode);

  uint32_t ImageBase() const { return imageBase_; }
  void* ProcessHandle() const { return process_; }
  const uint8_t* ScriptRecord() const { return record_; }
  // Reads a little-endian word of machine memory.
  bool ReadWord(uint32_t address, uint32_t& value);

 private:
  BUFSPACE* scriptRegion_;
  void* process_;
  uint32_t imageBase_;
  uint32_t script_ = 0;
  uint32_t loaded_ = 0;
  uint8_t record_[92] = {};
  ThreadContext context_;
  HWBREAKPOINT* pending_ = nullptr;
  uint32_t ip_ = 0;
  uint32_t registers_[17] = {};
};

// Enters the machine's instructions and functions under their opcodes.
bool AddGameInstructions(KORVMACHINE& machine);
