/*
 * Builds one object for each plain instruction and enters it into the machine's table under its
 * opcode. The table ties a class to an opcode, and the class's base fixes how many operand bytes
 * Decode consumes. A wrong pairing would therefore also misplace every instruction that follows in
 * the script.
 */
#include "vm/instructions/plain_instructions.h"

#include "vm/instructions/flow_instructions.h"
#include "vm/instructions/float_instructions.h"
#include "vm/instructions/integer_instructions.h"
#include "vm/instructions/stack_instructions.h"
#include "vm/virtual_machine.h"

namespace {
// Ownership passes to the machine only when it accepts the object; otherwise the object is deleted
// here.
template <class T>
bool Add(VIRTUALMACHINE& m, uint16_t opcode) {
  INSTRUCTION* instruction = new T(&m);
  if (m.AddInstruction(opcode, instruction)) return true;
  delete instruction;
  return false;
}
}  // namespace

bool AddPlainInstructions(VIRTUALMACHINE& m) {
  using namespace plain_opcodes;
  // The entries are joined with &=, so a refused opcode makes the result false while the remaining
  // ones are still entered.
  bool ok = true;
  // Most opcode values follow from their position in the enum: kCall is 0x3801, so kCallShort is
  // 0x3802. Inserting a name in the middle there would renumber the ones after it and break
  // compiled scripts.
  ok &= Add<INSTCALL>(m, kCall);
  ok &= Add<INSTCALLSHORT>(m, kCallShort);
  ok &= Add<INSTRETURN>(m, kReturn);
  ok &= Add<INSTRETURNP>(m, kReturnP);
  ok &= Add<INSTRETURNVP>(m, kReturnVP);
  ok &= Add<INSTCOPYREG>(m, kCopyReg);
  ok &= Add<INSTCOPYFROMSTACK>(m, kCopyFromStack);
  ok &= Add<INSTCOPYTOSTACK>(m, kCopyToStack);
  ok &= Add<INSTJUMP>(m, kJump);
  ok &= Add<INSTJUMPSHORT>(m, kJumpShort);
  ok &= Add<INSTJUMPZERO>(m, kJumpZero);
  ok &= Add<INSTJUMPSHORTZERO>(m, kJumpShortZero);
  ok &= Add<INSTJUMPNOTZERO>(m, kJumpNotZero);
  ok &= Add<INSTJUMPSHORTNOTZERO>(m, kJumpShortNotZero);
  ok &= Add<INSTPOP>(m, kPop);
  ok &= Add<INSTPOPREG>(m, kPopReg);
  // The three immediate pushes execute alike and differ in operand width: four bytes here, one for
  // kPushB and two for kPushS.
  ok &= Add<INSTPUSH>(m, kPush);
  ok &= Add<INSTPUSHB>(m, kPushB);
  ok &= Add<INSTPUSHS>(m, kPushS);
  ok &= Add<INSTPUSHREG>(m, kPushReg);
  ok &= Add<INSTDECLARELOCAL>(m, kDeclareLocal);
  ok &= Add<INSTJUMPPOSITIVE>(m, kJumpPositive);
  ok &= Add<INSTJUMPSHORTPOSITIVE>(m, kJumpShortPositive);
  ok &= Add<INSTJUMPNEGATIVE>(m, kJumpNegative);
  ok &= Add<INSTJUMPSHORTNEGATIVE>(m, kJumpShortNegative);
  // The numbering jumps from 0x3819 to 0x3820 here; no instruction is entered for the codes
  // between.
  ok &= Add<INSTADD>(m, kAdd);
  ok &= Add<INSTSUB>(m, kSub);
  ok &= Add<INSTMUL>(m, kMul);
  ok &= Add<INSTDIV>(m, kDiv);
  ok &= Add<INSTMOD>(m, kMod);
  ok &= Add<INSTITOF>(m, kItoF);
  ok &= Add<INSTFTOI>(m, kFtoI);
  ok &= Add<INSTFADD>(m, kFAdd);
  ok &= Add<INSTFSUB>(m, kFSub);
  ok &= Add<INSTFMUL>(m, kFMul);
  ok &= Add<INSTFDIV>(m, kFDiv);
  ok &= Add<INSTTAN>(m, kTan);
  ok &= Add<INSTSIN>(m, kSin);
  ok &= Add<INSTCOS>(m, kCos);
  ok &= Add<INSTARCTAN>(m, kArcTan);
  ok &= Add<INSTARCSIN>(m, kArcSin);
  ok &= Add<INSTARCCOS>(m, kArcCos);
  ok &= Add<INSTDEGRAD>(m, kDegRad);
  ok &= Add<INSTRADDEG>(m, kRadDeg);
  ok &= Add<INSTSQRT>(m, kSqrt);
  ok &= Add<INSTHYPOT>(m, kHypot);
  return ok;
}
