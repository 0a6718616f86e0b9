// The landing pads and the few lines of assembly that call them with the registers and the
// stack slot each hook point documents. Every pad starts with a one-byte instruction, so a
// breakpoint byte can replace it and be stepped over, and that instruction shows when it
// was skipped: it sets the carry flag, which the caller has cleared, and the pad's next
// instruction leaves for a stub that logs "pad skipped <address>" and returns the error
// result when the flag is still clear.
#include <windows.h>

#include <cstring>

#include "game_memory.h"
#include "interpreter.h"
#include "scenario.h"

extern "C" void fg_call_pad(fakegame::PadCall* call);
// Returns where the game's function goes on (a tail that hands back its result), or 0.
extern "C" uint32_t __cdecl fg_dispatch_builtin(uint32_t index) {
  if (!fakegame::Benchmarking()) fakegame::Log("builtin %u dispatched", index);
  return fakegame::RunBuiltin(index);
}
extern "C" void __cdecl fg_pad_skipped(uint32_t pad) { fakegame::Log("pad skipped 0x%x", pad); }

// [ESP+4] at the pad is the slot; EAX and the slot are read back after it returns.
asm(R"(
  .text
  .globl _fg_call_pad
_fg_call_pad:
  pushl %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl 20(%esp), %esi
  pushl 16(%esi)
  movl 0(%esi), %eax
  movl 4(%esi), %ebx
  movl 8(%esi), %edx
  movl 12(%esi), %ebp
  clc
  call *20(%esi)
  movl 24(%esp), %esi
  movl %eax, 0(%esi)
  popl %eax
  movl %eax, 16(%esi)
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");

namespace fakegame {
namespace {

void Write(uint32_t address, std::initializer_list<uint8_t> code) {
  std::memcpy(&GameAt<uint8_t>(address), code.begin(), code.size());
}

uint32_t nextStub = kSkipStubs;

}  // namespace

uint32_t WriteSkipStub(uint32_t pad) {
  // stub: push pad; mov eax, fg_pad_skipped; call eax; add esp, 4; mov eax, 1; ret
  const uint32_t stub = nextStub;
  nextStub += 32;
  const uint32_t logger = reinterpret_cast<uint32_t>(&fg_pad_skipped);
  Write(stub, {0x68, static_cast<uint8_t>(pad), static_cast<uint8_t>(pad >> 8), static_cast<uint8_t>(pad >> 16),
               static_cast<uint8_t>(pad >> 24), 0xB8, static_cast<uint8_t>(logger), static_cast<uint8_t>(logger >> 8),
               static_cast<uint8_t>(logger >> 16), static_cast<uint8_t>(logger >> 24), 0xFF, 0xD0, 0x83, 0xC4, 0x04,
               0xB8, 1, 0, 0, 0, 0xC3});
  return stub;
}

uint32_t WritePadStart(uint32_t pad) {
  const uint32_t stub = WriteSkipStub(pad);
  // stc; jnc stub
  const uint32_t rel = stub - (pad + 7);
  Write(pad, {0xF9, 0x0F, 0x83, static_cast<uint8_t>(rel), static_cast<uint8_t>(rel >> 8),
              static_cast<uint8_t>(rel >> 16), static_cast<uint8_t>(rel >> 24)});
  return pad + 7;
}

void WritePad(uint32_t pad, std::initializer_list<uint8_t> body) { Write(WritePadStart(pad), body); }

void PrepareInterpreter() {
  const uint8_t ret = 0xC3;
  WritePad(kRunScriptPad, {ret});
  WritePad(kFixupScriptPad, {ret});
  WritePad(kDecodePad, {ret});  // the game's decoder takes EAX and the slot as they are
  WritePad(kRunFuncPad, {0xB8, 1, 0, 0, 0, ret});  // error path: eax = 1
  WritePad(kResumePad, {0x31, 0xC0, ret});         // past the error path: eax = 0
  uint32_t dispatch = reinterpret_cast<uint32_t>(&fg_dispatch_builtin);
  WritePad(kDispatchPad, {0x52 /* push edx */, 0xB8, static_cast<uint8_t>(dispatch), static_cast<uint8_t>(dispatch >> 8),
                          static_cast<uint8_t>(dispatch >> 16), static_cast<uint8_t>(dispatch >> 24), 0xFF, 0xD0 /* call eax */,
                          0x83, 0xC4, 0x04 /* add esp, 4 */, 0x85, 0xC0 /* test eax, eax */, 0x74, 0x02 /* jz done */,
                          0xFF, 0xE0 /* jmp eax */, 0x31, 0xC0 /* done: xor eax, eax */, ret});
  Write(kBenchPad, {0x90, ret});
  // A piece of game code that computes a result in EAX; kComputeDone is where it is ready.
  Write(kComputePad, {0x90, 0xB8, 42, 0, 0, 0, 0x90, ret});
  PrepareWorldRoutines();
  FlushInstructionCache(GetCurrentProcess(), nullptr, 0);
}

void CallPad(PadCall& call) { fg_call_pad(&call); }

}  // namespace fakegame
