#include "support/instruction_count.h"

#include <cstdint>

namespace {

// Callgrind's requests, numbered from its tool base ('C', 'T' in the top two bytes).
constexpr unsigned kToolBase = 0x43540000u;
constexpr unsigned kZeroStats = kToolBase + 1;
constexpr unsigned kDumpStatsAt = kToolBase + 3;

// Valgrind recognises a request by four rotations of EDI that add up to a whole turn, followed
// by an exchange of EBX with itself: EAX points at the request and its arguments, EDX gets the
// answer. On a processor of its own the sequence changes nothing.
unsigned Request(unsigned request, unsigned argument) {
  volatile unsigned block[6] = {request, argument, 0, 0, 0, 0};
  unsigned result = 0;
  __asm__ volatile(
      "roll $3, %%edi ; roll $13, %%edi\n\t"
      "roll $29, %%edi ; roll $19, %%edi\n\t"
      "xchgl %%ebx, %%ebx"
      : "=d"(result)
      : "a"(&block[0]), "0"(result)
      : "cc", "memory");
  return result;
}

}  // namespace

void bench::ZeroInstructionCount() { Request(kZeroStats, 0); }

void bench::DumpInstructionCount(const char* name) {
  Request(kDumpStatsAt, static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
}
