// The landing pads and the few lines of assembly that call them with the registers and the
// stack slot each hook point documents. Every pad starts with a one-byte instruction, so a
// breakpoint byte can replace it and be stepped over.
#include <windows.h>

#include <cstring>

#include "game_memory.h"
#include "interpreter.h"
#include "scenario.h"

extern "C" void fg_call_pad(fakegame::PadCall* call);
extern "C" void __cdecl fg_dispatch_builtin(uint32_t index) { fakegame::Log("builtin %u dispatched", index); }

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

}  // namespace

void PrepareInterpreter() {
  const uint8_t nop = 0x90, ret = 0xC3;
  Write(kRunScriptPad, {nop, ret});
  Write(kFixupScriptPad, {nop, ret});
  Write(kDecodePad, {nop, ret});  // the game's decoder takes EAX and the slot as they are
  Write(kRunFuncPad, {nop, 0xB8, 1, 0, 0, 0, ret});  // error path: eax = 1
  Write(kResumePad, {nop, 0x31, 0xC0, ret});         // past the error path: eax = 0
  uint32_t dispatch = reinterpret_cast<uint32_t>(&fg_dispatch_builtin);
  Write(kDispatchPad, {nop, 0x52 /* push edx */, 0xB8, static_cast<uint8_t>(dispatch), static_cast<uint8_t>(dispatch >> 8),
                       static_cast<uint8_t>(dispatch >> 16), static_cast<uint8_t>(dispatch >> 24), 0xFF, 0xD0 /* call eax */,
                       0x83, 0xC4, 0x04 /* add esp, 4 */, 0x31, 0xC0, ret});
  Write(kBenchPad, {nop, ret});
  // A piece of game code that computes a result in EAX; kComputeDone is where it is ready.
  Write(kComputePad, {nop, 0xB8, 42, 0, 0, 0, nop, ret});
  FlushInstructionCache(GetCurrentProcess(), nullptr, 0);
}

void CallPad(PadCall& call) { fg_call_pad(&call); }

}  // namespace fakegame
