#pragma once
// The game's script interpreter as the script extender sees it: landing pads of machine
// code at the interpreter's hook points, script objects and variables blocks at the
// documented layout, and a small runner for compiled scripts given by the scenario.
//
// Scenario commands:
//   script <name> <hex bytes>     compiled data of a script (replaces an earlier one)
//   runscript <name> [times]      runs it; logs "ran <name> end|error" and "locals <name> ..."
//   reference <name> / noreference  the current reference carries <name>'s variables
//   waitdebugger <ms> [address]   waits until a debugger is attached and has planted its
//                                 breakpoint at address (default: the RUNSCRIPT hook point)
//   benchpad <count>              calls a bare landing pad count times; logs "benchpad <n> <us>"
//   benchscript <name> <times>    runs a script times times; logs "benchscript <n> <us>"
//
// The runner's own opcodes (16-bit, little-endian): 0x0001 end; 0x0010 <u8 i> runs the code
// up to the matching 0x0011 only when long variable i is not 0, else skips it through the
// decoder; 0x0011 ends such a block; 0x0012 <u8 i> <u32 v> sets long variable i; 0x1000 is
// the game's message box (message_box.h). Every other
// opcode calls built-in function (opcode - 0x1000); indices from 4 up are beyond the
// function table and take the function runner's error path.
#include <cstdint>

namespace fakegame {

constexpr uint32_t kImageBase = 0x400000;
constexpr uint32_t kRunScriptPad = kImageBase + 0x1028A0;
constexpr uint32_t kFixupScriptPad = kImageBase + 0xFDB00;
constexpr uint32_t kDecodePad = kImageBase + 0x100540;
constexpr uint32_t kRunFuncPad = kImageBase + 0x10D5D6;
constexpr uint32_t kResumePad = kImageBase + 0x10D5F6;
constexpr uint32_t kDispatchPad = kImageBase + 0x105831;
constexpr uint32_t kBenchPad = kImageBase + 0x200000;
constexpr uint32_t kComputePad = kImageBase + 0x200010;  // eax = 42 ...
constexpr uint32_t kComputeDone = kComputePad + 6;        // ... and here it is ready
constexpr uint32_t kRunningVariables = kImageBase + 0x3CEBF8;
constexpr uint32_t kCurrentReference = kImageBase + 0x3CEBEC;

// Writes the landing pads; called once at start-up, after the game memory is prepared.
void PrepareInterpreter();

// Registers and stack slot given to a landing pad, and read back after it returned.
struct PadCall {
  uint32_t eax, ebx, edx, ebp, slot, target;
};
void CallPad(PadCall& call);

}  // namespace fakegame
