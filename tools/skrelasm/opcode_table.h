#pragma once
// Every opcode of the extender's instruction set under its mnemonic: the plain instructions
// and the extension functions. A mnemonic is the instruction class's name in lower case
// without its INST or FUNC prefix; the few classes registered under two opcodes name their
// second opcode with a trailing "2". Pure data.
#include <cstdint>
#include <string_view>
#include <vector>

namespace skrelasm {

enum class Operand : uint8_t {
  kNone,
  kImm8,      // signed byte
  kImm16,     // signed 16-bit value
  kImm32,     // 32-bit value (an integer or the bits of a float)
  kTarget16,  // short jump or call: sign-extended, so it reaches the first 32 KiB
  kTarget32,  // jump or call anywhere in the script region
};

struct Opcode {
  uint16_t code;
  const char* mnemonic;
  Operand operand;
};

// In opcode order.
const std::vector<Opcode>& Opcodes();
// Case-insensitive; null when unknown.
const Opcode* FindMnemonic(std::string_view mnemonic);
const Opcode* FindOpcode(uint16_t code);
int OperandBytes(Operand operand);

// Script code lives in the machine's script region at address 0.
constexpr uint32_t kScriptRegionSize = 0x10000;
constexpr uint32_t kShortTargetLimit = 0x8000;

}  // namespace skrelasm
