// The plain instructions one step at a time: what each leaves on the stack, in the flags
// and in the instruction pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fake_game_memory.h"
#include "script_assembler.h"

namespace {

constexpr uint32_t kAnyFlags = 0xFFFFFFFF;
// Shares its value with kAnyFlags but is used for the pointer, so a case cannot expect a jump to
// 0xFFFFFFFF itself.
constexpr uint32_t kFallThrough = 0xFFFFFFFF;
// Not 0, so that absolute and relative targets differ: "call 0x40" has to end at 0x40, not at
// 0x140.
constexpr uint32_t kCodeAt = 0x100;
constexpr int32_t kMin = INT32_MIN;

struct Case {
  const char* code;
  std::vector<uint32_t> pushed;  // bottom first
  bool result;
  std::vector<uint32_t> stack;   // top first
  // Bit 0 is set for a zero result and bit 1 for one that is not negative: 5 gives 2, 0 gives 3
  // and -1 gives 0.
  uint32_t flags;
  uint32_t ip = kFallThrough;    // kFallThrough: just past the code
  int steps = 1;
};

uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
// Floats are compared as bit patterns, which tells -0.0 from 0.0 and lets a NaN be pushed like any
// other word.
uint32_t F(float f) { return FloatBits(f); }

// The word on top is the left operand: "sub" with 10 below 3 gives 3 - 10 = -7. Integer division
// cuts toward zero, so -7 / 2 is -3 with remainder -1. Dividing by zero fails, yet still replaces
// both operands with 0. The smallest integer divided by -1 wraps to itself. A call pushes the
// address after its own bytes, 0x106 for the long form and 0x104 for the short one. The operand of
// declarelocal is signed: 0xFC is -4 and drops one word, while a positive size adds zeroed words.
const Case kCases[] = {
    {"push 5", {}, true, {5}, 2},
    {"push 0", {}, true, {0}, 3},
    {"pushb 0xFF", {}, true, {U(-1)}, 0},
    {"pushs 0x8000", {}, true, {U(-32768)}, 0},
    {"add", {2, 3}, true, {5}, 2},
    {"add", {0xFFFFFFFF, 1}, true, {0}, 3},
    {"sub", {10, 3}, true, {U(-7)}, 0},
    {"mul", {0x10000, 0x10001}, true, {0x10000}, 2},
    {"div", {2, U(-7)}, true, {U(-3)}, 0},
    {"mod", {2, U(-7)}, true, {U(-1)}, 0},
    {"div", {0, 7}, false, {0}, 3},
    {"mod", {0, 7}, false, {0}, 3},
    {"div", {U(-1), U(kMin)}, true, {U(kMin)}, 0},
    {"mod", {U(-1), U(kMin)}, true, {0}, 3},
    {"itof", {U(-3)}, true, {F(-3.0f)}, 0},
    {"ftoi", {F(-2.7f)}, true, {U(-2)}, 0},
    {"ftoi", {F(3e9f)}, true, {0x80000000}, 0},
    {"ftoi", {F(NAN)}, true, {0x80000000}, 0},
    {"fadd", {F(2.25f), F(1.5f)}, true, {F(3.75f)}, 2},
    {"fsub", {F(2.25f), F(1.5f)}, true, {F(-0.75f)}, 0},
    {"fmul", {F(-1.0f), F(0.0f)}, true, {F(-0.0f)}, 0},  // -0.0 is a negative pattern
    {"fdiv", {F(0.0f), F(1.0f)}, true, {F(INFINITY)}, 2},
    {"sqrt", {F(16.0f)}, true, {F(4.0f)}, 2},
    {"hypot", {F(4.0f), F(3.0f)}, true, {F(5.0f)}, 2},
    {"sin", {F(0.0f)}, true, {F(0.0f)}, 3},
    {"cos", {F(0.0f)}, true, {F(1.0f)}, 2},
    {"arccos", {F(1.0f)}, true, {F(0.0f)}, 3},
    {"call 0x40", {}, true, {kCodeAt + 6}, 2, 0x40},
    {".u16 0x3802 0xFFF0  # callshort to 0xFFFFFFF0", {}, true, {kCodeAt + 4}, 2, 0xFFFFFFF0},
    {"return", {0x55}, true, {}, kAnyFlags, 0x55},
    {"returnp 8", {1, 2, 0x55}, true, {}, kAnyFlags, 0x55},
    {"returnvp 4", {1, 0x55, 9}, true, {9}, 2, 0x55},
    {"jump 0x1234", {}, true, {}, kAnyFlags, 0x1234},
    {".u16 0x380A 0x8000  # jumpshort to 0xFFFF8000", {}, true, {}, kAnyFlags, 0xFFFF8000},
    {"popreg 1\ncopyreg 0x21\npushreg 2", {77}, true, {77}, 2, kFallThrough, 3},
    {"copyfromstack 4", {1, 2}, true, {1, 2, 1}, 2},
    {"copytostack 4", {1, 0}, true, {0, 0}, 3},  // flags stay those of the last push
    {"pop 4", {1, 2}, true, {1}, kAnyFlags},
    {"pop 8\ndeclarelocal 8", {1, 9, 9}, true, {0, 0, 1}, kAnyFlags, kFallThrough, 2},
    {"declarelocal 0xFC", {1, 2}, true, {1}, kAnyFlags},
};

TEST(PlainInstructions, EachLeavesStackFlagsAndPointer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    MachineFixture f;
    for (uint32_t v : c.pushed) ASSERT_TRUE(f.machine.Push(v));
    std::vector<uint8_t> code = scriptasm::Bytes(c.code);
    f.LoadCode(code, kCodeAt);
    bool result = true;
    // Only the result of the last step is kept, so in cases with several steps the earlier ones
    // are judged by the stack they leave.
    for (int i = 0; i < c.steps; ++i) result = f.machine.Step(false);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(f.Stack(), c.stack);
    if (c.flags != kAnyFlags) {
      EXPECT_EQ(f.machine.GetFlags(), c.flags);
    }
    // The failed divisions give no pointer of their own, so they too must end just past the
    // instruction, unlike an unknown opcode, which leaves the pointer where it was.
    EXPECT_EQ(f.Ip(), c.ip == kFallThrough ? kCodeAt + code.size() : c.ip);
  }
}

// The angle factors are the program's own constants, not the exact ones: these inputs give
// a different float with pi / 180 and 180 / pi.
TEST(PlainInstructions, AngleConversionsUseTheirOwnFactors) {
  struct Exact {
    const char* code;
    float x, expected;
  } cases[] = {
      {"degrad", 284.8699645996094f, 4.97191858291626f},
      {"raddeg", 3.941157102584839f, 225.81167602539062f},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.code);
    MachineFixture f;
    f.machine.Push(FloatBits(c.x));
    f.LoadCode(scriptasm::Bytes(c.code));
    ASSERT_TRUE(f.machine.Step(false));
    // Compared bit for bit, as a tolerance would hide the small difference between the factors.
    EXPECT_EQ(f.Stack().at(0), FloatBits(c.expected));
  }
}

TEST(PlainInstructions, TrigonometryAndAngleConversions) {
  struct Trig {
    const char* code;
    float x, expected;
  } cases[] = {
      {"tan", 0.5f, 0.5463025f},   {"arctan", 1.0f, 0.7853982f}, {"arcsin", 1.0f, 1.5707964f},
      {"degrad", 180.0f, 3.1415925f}, {"raddeg", 3.1415927f, 180.0f}, {"sin", 1.5707964f, 1.0f},
  };
  for (const Trig& c : cases) {
    SCOPED_TRACE(c.code);
    MachineFixture f;
    f.machine.Push(FloatBits(c.x));
    f.LoadCode(scriptasm::Bytes(c.code));
    ASSERT_TRUE(f.machine.Step(false));
    // Neighbouring floats near 180 are about 1.5e-5 apart, so for that result the tolerance of
    // 2e-6 asks for an exact match; for the smaller results it allows a few steps of rounding.
    EXPECT_NEAR(BitsFloat(f.Stack().at(0)), c.expected, 2e-6f);
  }
}

// Every conditional jump after every kind of flag setter.
TEST(PlainInstructions, ConditionalJumpsFollowTheLastFlagSetter) {
  // In the last setter "push 9" leaves flags 2, so the 3 expected at the end can only come from
  // copyreg.
  struct Setter {
    const char* code;
    uint32_t flags;
  } setters[] = {
      {"push 0", 3},
      {"push 7", 2},
      {"push -1", 0},
      {"push -1.0\npush 0.0\nfmul", 0},          // -0.0: the pattern is negative
      {"push 0\npopreg 0\npush 9\ncopyreg 0x10", 3},  // register 2 = register 1 = 0
  };
  // A jump is described by the flag bit it looks at and the state of that bit that makes it jump.
  // The positive jumps test bit 1, which zero sets too, so they are also taken after "push 0".
  struct Jump {
    const char* name;
    bool isShort, onZeroBit, whenSet;
  } jumps[] = {
      {"jumpzero", false, true, true},          {"jumpshortzero", true, true, true},
      {"jumpnotzero", false, true, false},      {"jumpshortnotzero", true, true, false},
      {"jumppositive", false, false, true},     {"jumpshortpositive", true, false, true},
      {"jumpnegative", false, false, false},    {"jumpshortnegative", true, false, false},
  };
  for (const Setter& s : setters) {
    for (const Jump& j : jumps) {
      SCOPED_TRACE(std::string(s.code) + " / " + j.name);
      MachineFixture f;
      std::vector<uint8_t> setup = scriptasm::Bytes(s.code);
      std::vector<uint8_t> code = scriptasm::Bytes(std::string(s.code) + "\n" + j.name + " 0x200");
      f.LoadCode(code);
      while (f.Ip() < setup.size()) ASSERT_TRUE(f.machine.Step(false));
      ASSERT_EQ(f.machine.GetFlags(), s.flags);
      bool bit = (s.flags & (j.onZeroBit ? 1u : 2u)) != 0;
      bool taken = bit == j.whenSet;
      // A long jump that is not taken returns false although the pointer moves on past it; the
      // short forms return true either way. After "push 7" the flags are 2, so bit 0 is clear:
      // jumpzero returns false and jumpshortzero returns true, both without jumping.
      EXPECT_EQ(f.machine.Step(false), taken || j.isShort);
      EXPECT_EQ(f.Ip(), taken ? 0x200u : code.size());
    }
  }
  // Flags set directly count as well.
  MachineFixture f;
  f.LoadCode(scriptasm::Bytes("jumpshortnegative 0x300"));
  // The raw value -5 has bit 0 and bit 1 set, yet the jump for negative values is taken, so its
  // sign must count and not its bits.
  f.machine.SetFlags(static_cast<uint32_t>(-5));
  EXPECT_TRUE(f.machine.Step(false));
  EXPECT_EQ(f.Ip(), 0x300u);
}

TEST(Step, UnknownOpcodesZeroAndUnreadableOperandsLeaveThePointer) {
  MachineFixture f;
  f.LoadCode({0x0A, 0x3C});  // not an extender opcode
  EXPECT_FALSE(f.machine.Step(false));
  EXPECT_EQ(f.Ip(), 0u);
  f.LoadCode({0x00, 0x00}, 0x10);
  EXPECT_FALSE(f.machine.Step(false));
  EXPECT_EQ(f.Ip(), 0x10u);
  // A push whose operand runs off the script region into unreadable game memory.
  f.LoadCode({0x11, 0x38, 0x01, 0x02}, 0xFFFC);
  EXPECT_FALSE(f.machine.Step(false));
  EXPECT_EQ(f.Ip(), 0xFFFCu);
  EXPECT_TRUE(f.Stack().empty());
}

TEST(Step, DecodeOnlySkipsOperandsWithoutRunning) {
  MachineFixture f;
  f.LoadCode(scriptasm::Bytes("push 1\npushb 2\njump 0x40\nadd"));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.machine.Step(true));
  // The sizes of push, pushb, jump and add in that order, 17 bytes in all. The jump is passed over
  // like the others, not followed to 0x40.
  EXPECT_EQ(f.Ip(), 6u + 3 + 6 + 2);
  EXPECT_TRUE(f.Stack().empty());
}

TEST(Stack, PopOfAnEmptyStackReadsTheScriptRegionAndPushesStopAtTheRegionEnd) {
  MachineFixture f;
  f.LoadCode(scriptasm::Bytes("return"));
  EXPECT_TRUE(f.machine.Step(false));
  // An empty stack has its pointer at 0, so the pop reads address 0 and moves on to 4.
  EXPECT_EQ(f.Sp(), 4u);
  EXPECT_EQ(f.Ip(), 0x3803u);  // the word at address 0 is the instruction itself

  MachineFixture g;
  // 0x4000 words of four bytes fill the 0x10000 bytes of the stack region exactly; the next push
  // is refused and leaves the pointer at the region's base.
  for (int i = 0; i < 0x4000; ++i) ASSERT_TRUE(g.machine.Push(i));
  EXPECT_EQ(g.Sp(), kStackMemBase);
  EXPECT_FALSE(g.machine.Push(1));
  EXPECT_EQ(g.Sp(), kStackMemBase);
}

TEST(Run, ACalledSubroutineWithLocalsReturnsItsValue) {
  // square(7) + 1 through the calling convention: argument, call, local, return value.
  MachineFixture f;
  // Stack offsets count from the top and shift with each push. After declarelocal the local is at
  // 0, the return address at 4 and the argument 7 at 8. With the product 49 on top the local has
  // moved to 4, where copytostack puts it. returnvp then leaves 49, and the caller adds 1. The
  // zero word stands before square, so the run ends there instead of falling into the subroutine
  // again.
  f.LoadCode(scriptasm::Bytes(R"(
      push 7
      call square
      push 1
      add
      .u16 0          # ends the run
    square:
      declarelocal 4
      copyfromstack 8     # the argument, above the local and the return address
      copyfromstack 0
      mul
      copytostack 4       # into the local
      pop 4
      returnvp 4          # leaves the local as the result, drops the argument
  )"));
  f.machine.Run();
  EXPECT_EQ(f.Stack(), (std::vector<uint32_t>{50}));
}

}  // namespace
