/*
 * Binary pops two words, hands them to the operation and pushes what comes back, so each
 * instruction is only its formula. Division and remainder can also report failure through ok,
 * which decides the return value but not whether a result is pushed.
 */
#include "vm/instructions/integer_instructions.h"

#include <cstdint>

#include "vm/virtual_machine.h"

namespace {
constexpr int32_t kMostNegative = INT32_MIN;

template <class Op>
bool Binary(VIRTUALMACHINE* m, Op op) {
  uint32_t a = 0, b = 0;
  if (!m->Pop(a) || !m->Pop(b)) return false;
  bool ok = true;
  uint32_t result = op(a, b, ok);
  // The push stands before ok on purpose: the other way round, a failed operation would skip it
  // and leave the stack one word short.
  return m->Push(result) && ok;
}
}  // namespace

bool INSTADD::Execute() {
  return Binary(machine, [](uint32_t a, uint32_t b, bool&) { return a + b; });
}

// The top of the stack is the left operand: pushing 3 and then 10 gives 7.
bool INSTSUB::Execute() {
  return Binary(machine, [](uint32_t a, uint32_t b, bool&) { return a - b; });
}

bool INSTMUL::Execute() {
  return Binary(machine, [](uint32_t a, uint32_t b, bool&) { return a * b; });
}

bool INSTDIV::Execute() {
  return Binary(machine, [](uint32_t a, uint32_t b, bool& ok) -> uint32_t {
    // Operands are treated as signed here, and C++ rounds the quotient toward zero: -7 on top of 2
    // gives -3, and INSTMOD gives -1.
    int32_t x = static_cast<int32_t>(a), y = static_cast<int32_t>(b);
    if (y == 0) {
      ok = false;
      return 0;
    }
    // The true quotient, 2147483648, does not fit in 32 signed bits, and C++ leaves that division
    // undefined, so it must not reach the operator.
    if (x == kMostNegative && y == -1) return a;
    return static_cast<uint32_t>(x / y);
  });
}

bool INSTMOD::Execute() {
  return Binary(machine, [](uint32_t a, uint32_t b, bool& ok) -> uint32_t {
    int32_t x = static_cast<int32_t>(a), y = static_cast<int32_t>(b);
    if (y == 0) {
      ok = false;
      return 0;
    }
    if (x == kMostNegative && y == -1) return 0;
    return static_cast<uint32_t>(x % y);
  });
}
