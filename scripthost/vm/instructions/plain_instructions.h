#pragma once
// Enters every plain instruction (0x3801..0x3839) into a machine under its opcode.
#include <cstdint>

class VIRTUALMACHINE;

namespace plain_opcodes {
enum : uint16_t {
  kCall = 0x3801, kCallShort, kReturn, kReturnP, kReturnVP, kCopyReg, kCopyFromStack, kCopyToStack,
  kJump, kJumpShort, kJumpZero, kJumpShortZero, kJumpNotZero, kJumpShortNotZero, kPop, kPopReg,
  kPush, kPushB, kPushS, kPushReg, kDeclareLocal, kJumpPositive, kJumpShortPositive, kJumpNegative,
  kJumpShortNegative,
  kAdd = 0x3820, kSub, kMul, kDiv, kMod,
  kItoF = 0x3828, kFtoI, kFAdd, kFSub, kFMul, kFDiv,
  kTan = 0x3830, kSin, kCos, kArcTan, kArcSin, kArcCos, kDegRad, kRadDeg, kSqrt, kHypot,
};
}  // namespace plain_opcodes

// Returns false when any opcode could not be entered (already taken).
bool AddPlainInstructions(VIRTUALMACHINE& machine);
