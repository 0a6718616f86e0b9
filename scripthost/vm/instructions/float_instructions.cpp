/*
 * Each instruction here pops 32-bit patterns from the machine stack, widens them, computes and
 * pushes one pattern back. Unary and Binary carry that path for the arithmetic and the functions,
 * so their Execute methods supply just the formula. The two integer conversions do their own
 * popping and pushing, because one side of them is not a float. A failed pop ends the instruction
 * before anything is pushed.
 */
#include "vm/instructions/float_instructions.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vm/virtual_machine.h"

namespace {
using Wide = long double;

// The bits are copied, not converted: 0x3F800000 becomes 1.0, not 1065353216.
Wide FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The cast to float is where the wide result is rounded; the formulas must stay in Wide until they
// reach it.
uint32_t ToBits(Wide x) {
  float f = static_cast<float>(x);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits;
}

template <class Op>
bool Unary(VIRTUALMACHINE* m, Op op) {
  uint32_t x = 0;
  return m->PopFloat(x) && m->Push(ToBits(op(FromBits(x))));
}

// The first value popped is the left operand, so pushing 2.0 and then 5.0 makes FSUB give 3.0 and
// FDIV give 2.5.
template <class Op>
bool Binary(VIRTUALMACHINE* m, Op op) {
  uint32_t a = 0, b = 0;
  return m->PopFloat(a) && m->PopFloat(b) && m->Push(ToBits(op(FromBits(a), FromBits(b))));
}

// This factor is kept as a float pattern and so has single precision, while the factor back is a
// double. The two are not exact reciprocals, and changing either one changes the bits scripts
// receive.
constexpr uint32_t kDegreesToRadiansBits = 0x3C8EFA35;
constexpr double kRadiansToDegrees = 57.29577952383886;
}  // namespace

// The word is read as signed, so 0xFFFFFFFF gives -1.0. Integers that need more than 24
// significant bits are rounded: 16777217 becomes 16777216.0.
bool INSTITOF::Execute() {
  uint32_t v = 0;
  return machine->Pop(v) && machine->Push(ToBits(static_cast<Wide>(static_cast<int32_t>(v))));
}

bool INSTFTOI::Execute() {
  uint32_t bits = 0;
  if (!machine->PopFloat(bits)) return false;
  Wide x = std::trunc(FromBits(bits));
  uint32_t result = 0x80000000u;
  // Truncation came first, so 2.9 gives 2 and -2.9 gives -2. The range is tested before the cast
  // because C++ leaves an out-of-range cast undefined; not-a-number fails both comparisons and
  // keeps the preset result.
  if (x >= -2147483648.0L && x <= 2147483647.0L) result = static_cast<uint32_t>(static_cast<int32_t>(x));
  return machine->Push(result);
}

bool INSTFADD::Execute() { return Binary(machine, [](Wide a, Wide b) { return a + b; }); }
bool INSTFSUB::Execute() { return Binary(machine, [](Wide a, Wide b) { return a - b; }); }
bool INSTFMUL::Execute() { return Binary(machine, [](Wide a, Wide b) { return a * b; }); }
bool INSTFDIV::Execute() { return Binary(machine, [](Wide a, Wide b) { return a / b; }); }
bool INSTTAN::Execute() { return Unary(machine, [](Wide x) { return std::tan(x); }); }
bool INSTSIN::Execute() { return Unary(machine, [](Wide x) { return std::sin(x); }); }
bool INSTCOS::Execute() { return Unary(machine, [](Wide x) { return std::cos(x); }); }
bool INSTARCTAN::Execute() { return Unary(machine, [](Wide x) { return std::atan(x); }); }
bool INSTARCSIN::Execute() { return Unary(machine, [](Wide x) { return std::asin(x); }); }
bool INSTARCCOS::Execute() { return Unary(machine, [](Wide x) { return std::acos(x); }); }
bool INSTDEGRAD::Execute() {
  return Unary(machine, [](Wide x) { return x * FromBits(kDegreesToRadiansBits); });
}
bool INSTRADDEG::Execute() {
  return Unary(machine, [](Wide x) { return x * static_cast<Wide>(kRadiansToDegrees); });
}
bool INSTSQRT::Execute() { return Unary(machine, [](Wide x) { return std::sqrt(x); }); }
// The squares stay in the wide type, so operands of 1e30 do not overflow as they would in 32-bit
// floats; 3.0 and 4.0 give 5.0.
bool INSTHYPOT::Execute() { return Binary(machine, [](Wide a, Wide b) { return std::sqrt(a * a + b * b); }); }
