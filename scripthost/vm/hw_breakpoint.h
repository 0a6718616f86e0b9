#pragma once
// A one-shot return breakpoint that an extension function plants where game code has
// computed a result. The function embeds the object; the machine only points at it.
#include <cstdint>

#include "vm/thread_context.h"

class KORVMACHINE;

class HWBREAKPOINT {
 public:
  explicit HWBREAKPOINT(KORVMACHINE* machine) : machine(machine) {}
  virtual ~HWBREAKPOINT() = default;
  virtual uint32_t GetAddress() = 0;
  virtual bool OnBreak() = 0;

 protected:
  KORVMACHINE* machine;
  ThreadContext saved;
};
