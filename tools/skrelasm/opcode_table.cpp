/*
 * Keeps the instruction set as one constant table and answers lookups in both directions. Going
 * from name to code scans the rows, while going from code to row is a binary search that relies on
 * their order. Both return a pointer into the table itself, which callers must not free and which
 * stays good while the program runs. The operand kind found in a row goes to OperandBytes, which
 * tells how many bytes follow the opcode.
 */
#include "opcode_table.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace skrelasm {
namespace {

using O = Operand;

// Rows must stay in ascending code order without duplicates, or FindOpcode will miss some of them.
// A new code 0x3825, for example, belongs between mod and itof. Mnemonics must be lower case,
// because FindMnemonic lowers the word it is given and not the table's text. The operand kind also
// fixes an instruction's length: call takes 2 + 4 bytes and callshort 2 + 2, so a wrong kind would
// make the disassembler read the following instructions from the wrong offset.
const std::vector<Opcode> kOpcodes = {
    // Calls, stack and jumps.
    {0x3801, "call", O::kTarget32},
    {0x3802, "callshort", O::kTarget16},
    {0x3803, "return", O::kNone},
    {0x3804, "returnp", O::kImm8},
    {0x3805, "returnvp", O::kImm8},
    {0x3806, "copyreg", O::kImm8},
    {0x3807, "copyfromstack", O::kImm8},
    {0x3808, "copytostack", O::kImm8},
    {0x3809, "jump", O::kTarget32},
    {0x380A, "jumpshort", O::kTarget16},
    {0x380B, "jumpzero", O::kTarget32},
    {0x380C, "jumpshortzero", O::kTarget16},
    {0x380D, "jumpnotzero", O::kTarget32},
    {0x380E, "jumpshortnotzero", O::kTarget16},
    {0x380F, "pop", O::kImm16},
    {0x3810, "popreg", O::kImm8},
    {0x3811, "push", O::kImm32},
    {0x3812, "pushb", O::kImm8},
    {0x3813, "pushs", O::kImm16},
    {0x3814, "pushreg", O::kImm8},
    {0x3815, "declarelocal", O::kImm8},
    {0x3816, "jumppositive", O::kTarget32},
    {0x3817, "jumpshortpositive", O::kTarget16},
    {0x3818, "jumpnegative", O::kTarget32},
    {0x3819, "jumpshortnegative", O::kTarget16},
    // Integer and float arithmetic.
    {0x3820, "add", O::kNone},
    {0x3821, "sub", O::kNone},
    {0x3822, "mul", O::kNone},
    {0x3823, "div", O::kNone},
    {0x3824, "mod", O::kNone},
    {0x3828, "itof", O::kNone},
    {0x3829, "ftoi", O::kNone},
    {0x382A, "fadd", O::kNone},
    {0x382B, "fsub", O::kNone},
    {0x382C, "fmul", O::kNone},
    {0x382D, "fdiv", O::kNone},
    {0x3830, "tan", O::kNone},
    {0x3831, "sin", O::kNone},
    {0x3832, "cos", O::kNone},
    {0x3833, "arctan", O::kNone},
    {0x3834, "arcsin", O::kNone},
    {0x3835, "arccos", O::kNone},
    {0x3836, "degrad", O::kNone},
    {0x3837, "raddeg", O::kNone},
    {0x3838, "sqrt", O::kNone},
    {0x3839, "hypot", O::kNone},
    // Extension functions: every one takes its arguments from the stack.
    {0x3C00, "getlocal", O::kNone},
    {0x3C01, "getreflocal", O::kNone},
    {0x3C02, "setlocal", O::kNone},
    {0x3C03, "setreflocal", O::kNone},
    {0x3C04, "aitravel", O::kNone},
    {0x3C05, "position", O::kNone},
    {0x3C06, "refpctarget", O::kNone},
    {0x3C07, "getpctarget", O::kNone},
    {0x3C08, "reftype", O::kNone},
    {0x3C09, "log", O::kNone},
    {0x3C10, "filerewind", O::kNone},
    {0x3C11, "filereadtwobytes", O::kNone},
    {0x3C12, "filereadfourbytes", O::kNone},
    {0x3C13, "filereadfourbytes2", O::kNone},
    {0x3C14, "filereadstring", O::kNone},
    {0x3C15, "fileseek", O::kNone},
    {0x3C18, "ref", O::kNone},
    {0x3C1A, "firstnpc", O::kNone},
    {0x3C1B, "nextref", O::kNone},
    {0x3C1C, "refid", O::kNone},
    {0x3C1D, "getref", O::kNone},
    {0x3C1E, "firstitem", O::kNone},
    {0x3C1F, "firststatic", O::kNone},
    {0x3C20, "getcombat", O::kNone},
    {0x3C21, "startcombat", O::kNone},
    {0x3C22, "distance", O::kNone},
    {0x3C28, "additem", O::kNone},
    {0x3C29, "removeitem", O::kNone},
    {0x3C2A, "inventory", O::kNone},
    {0x3C2B, "nextstack", O::kNone},
    {0x3C2C, "positioncell", O::kNone},
    {0x3C2D, "pccellid", O::kNone},
    {0x3C2E, "placeat", O::kNone},
    {0x3C2F, "strcmp", O::kNone},
    {0x3C30, "hasequiped", O::kNone},
    {0x3C31, "filewritetwobytes", O::kNone},
    {0x3C32, "filewritefourbytes", O::kNone},
    {0x3C33, "filewritefourbytes2", O::kNone},
    {0x3C34, "filewritestring", O::kNone},
    {0x3F00, "keypressed", O::kNone},
    {0x3F01, "textinput", O::kNone},
    {0x3F02, "textinputalt", O::kNone},
    {0x3F03, "contentlist", O::kNone},
    {0x3F04, "getservice", O::kNone},
    {0x3F05, "setservice", O::kNone},
    {0x3F06, "modservice", O::kNone},
    {0x3F08, "filereadtext", O::kNone},
    {0x3F09, "filewritetext", O::kNone},
    {0x3F0A, "stringlength", O::kNone},
    {0x3F0B, "stringbuild", O::kNone},
    {0x3F0C, "stringparse", O::kNone},
    {0x3F21, "isfemale", O::kNone},
    {0x3F22, "mycellid", O::kNone},
    {0x3F23, "getbasegold", O::kNone},
    {0x3F24, "getgold", O::kNone},
    {0x3F25, "setbasegold", O::kNone},
    {0x3F26, "setgold", O::kNone},
    {0x3F31, "getbasestr", O::kNone},
    {0x3F32, "getbaseint", O::kNone},
    {0x3F33, "getbasewil", O::kNone},
    {0x3F34, "getbaseagi", O::kNone},
    {0x3F35, "getbasespe", O::kNone},
    {0x3F36, "getbaseend", O::kNone},
    {0x3F37, "getbaseper", O::kNone},
    {0x3F38, "getbaseluc", O::kNone},
    {0x3F3A, "istrader", O::kNone},
    {0x3F3F, "memlook", O::kNone},
    {0x3F5E, "istrainer", O::kNone},
    {0x3F61, "getvalue", O::kNone},
    {0x3F62, "getowner", O::kNone},
    {0x3F63, "getweight", O::kNone},
    {0x3F64, "getencumb", O::kNone},
    {0x3F65, "getcondition", O::kNone},
    {0x3F66, "getmaxcond", O::kNone},
    {0x3F67, "getcharge", O::kNone},
    {0x3F68, "getmaxcharge", O::kNone},
    {0x3F69, "getquality", O::kNone},
    {0x3F6E, "getname", O::kNone},
    {0x3F6F, "getbaseid", O::kNone},
    {0x3F7C, "isprovider", O::kNone},
    {0x3F7E, "messagefix", O::kNone},
};

}  // namespace

// Hands out the table by reference, without a copy, so callers see the rows in code order.
const std::vector<Opcode>& Opcodes() { return kOpcodes; }

// Lowers a copy of the word, so "PushB" finds pushb, code 0x3812. The whole word must match; a
// prefix such as "pus" gives null.
const Opcode* FindMnemonic(std::string_view mnemonic) {
  std::string lower(mnemonic);
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char above 0x7F may have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A plain scan, since the rows are sorted by code and not by name.
  for (const Opcode& op : kOpcodes)
    if (lower == op.mnemonic) return &op;
  return nullptr;
}

// Null means that the code is not in the table, which the disassembler takes as a sign to emit a
// raw byte.
const Opcode* FindOpcode(uint16_t code) {
  auto it = std::lower_bound(kOpcodes.begin(), kOpcodes.end(), code,
                             [](const Opcode& op, uint16_t c) { return op.code < c; });
  // lower_bound gives the first row whose code is not less than the one sought, so equality still
  // has to be checked: 0x3825 lands on itof at 0x3828 and yields null. The end test must come
  // first, because a code above the last row, 0x3F7E, leaves no row to look at.
  return it != kOpcodes.end() && it->code == code ? &*it : nullptr;
}

// Counts the operand alone, so an instruction's full length is this plus the two opcode bytes. The
// disassembler also uses a result of 0 to mean that there is no operand to print.
int OperandBytes(Operand operand) {
  switch (operand) {
    case Operand::kNone: return 0;
    case Operand::kImm8: return 1;
    case Operand::kImm16:
    case Operand::kTarget16: return 2;
    case Operand::kImm32:
    case Operand::kTarget32: return 4;
  }
  // Reached just for a value outside the listed kinds. A new kind needs its own case above, or its
  // operand would count as zero bytes long.
  return 0;
}

}  // namespace skrelasm
