#pragma once
// The game's script interpreter as the script extender sees it: landing pads of machine
// code at the interpreter's hook points, script objects and variables blocks at the
// documented layout, and a small runner for compiled scripts given by the scenario.
//
// Scenario commands:
//   script <name> <hex bytes>     compiled data of a script (replaces an earlier one)
//   runscript <name> [times] [frame=<address>|frame=unreadable]
//                                 runs it; logs "ran <name> end|error" and "locals <name> ...";
//                                 frame replaces the function runner's frame pointer
//   reference <name> / noreference  the current reference carries <name>'s variables
//   waitdebugger <ms> [address]   waits until a debugger is attached and has planted its
//                                 breakpoint at address (default: the RUNSCRIPT hook point)
//   benchpad <count>              calls a bare landing pad count times; logs "benchpad <n> <us>"
//   benchscript <name> <times>    runs a script times times, quietly; logs "benchscript <n> <us>"
//
// The runner's own opcodes (16-bit, little-endian): 0x0001 end; 0x0010 <u8 i> runs the code
// up to the matching 0x0011 only when long variable i is not 0, else skips it through the
// decoder; 0x0011 ends such a block; 0x0012 <u8 i> <u32 v> sets long variable i; 0x1000 is
// the game's message box (message_box.h). Every other
// opcode calls built-in function (opcode - 0x1000); indices from 4 up are beyond the
// function table and take the function runner's error path. A position outside the data
// (or an opcode or operand cut by its end) ends the run with "error position <p>".
#include <cstdint>
#include <initializer_list>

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

// Where the stubs that report a skipped pad start lie (free game memory).
constexpr uint32_t kSkipStubs = kImageBase + 0x2F0000;

// Writes the landing pads; called once at start-up, after the game memory is prepared.
void PrepareInterpreter();
// Writes the start of a pad whose skipped first byte shows (see interpreter_pads.cpp);
// returns where its body goes. The code reaching it must leave the carry flag clear.
uint32_t WritePadStart(uint32_t pad);
// The stub alone, for a pad laid out by hand.
uint32_t WriteSkipStub(uint32_t pad);
void WritePad(uint32_t pad, std::initializer_list<uint8_t> body);

// Registers and stack slot given to a landing pad, and read back after it returned.
struct PadCall {
  uint32_t eax, ebx, edx, ebp, slot, target;
};
void CallPad(PadCall& call);

// The game's routines on its world (world_calls.cpp): the find routines and the
// second-stage tails, written once at start-up; and the game's built-in function of an
// index, run from the function dispatch, which returns where the dispatch goes on (0: back).
void PrepareWorldRoutines();
uint32_t RunBuiltin(uint32_t index);
// True while benchscript runs: the game's routines then keep their log lines to themselves,
// so that what is timed is the extender's work, not the double's log.
bool Benchmarking();

}  // namespace fakegame
