/*
 * Runs instructions from a flat 32-bit space put together from separate regions. Step fetches an
 * opcode through ReadMem, looks up its instruction, lets it decode its operands and then executes
 * it. Reads and writes share one walk over the regions in Access, and the stack operations go
 * through the same path with the pointer kept in a register of the concrete machine. Regions and
 * instructions must be added before anything can run.
 */
#include "vm/virtual_machine.h"

#include <cstring>

namespace {
constexpr uint32_t kZeroFlag = 1;
constexpr uint32_t kNotNegativeFlag = 2;
uint64_t EndOf(uint32_t base, uint32_t size) { return static_cast<uint64_t>(base) + size; }
}  // namespace

VIRTUALMACHINE::~VIRTUALMACHINE() {
  // Objects are deleted once per entry, so the same object must not be entered under two opcodes
  // or bases.
  for (auto& entry : instructions_) delete entry.second;
  for (auto& entry : regions_) delete entry.second;
}

bool VIRTUALMACHINE::HasInstruction(uint16_t opcode) { return instructions_.count(opcode) != 0; }

bool VIRTUALMACHINE::Step(bool decodeOnly) {
  uint32_t ip = 0;
  if (!GetRegister(kRegInstructionPointer, ip)) return false;
  uint16_t opcode = 0;
  // Opcode 0 ends a run, just as an unreadable address does.
  if (!GetInstruction(ip, opcode) || opcode == 0) return false;
  auto found = instructions_.find(opcode);
  if (found == instructions_.end()) {
    UnknownInstruction(opcode, ip);
    return false;
  }
  INSTRUCTION* instruction = found->second;
  int operandBytes = instruction->Decode(opcode, ip + 2);
  if (operandBytes < 0) return false;
  // The pointer moves past the operands before Execute runs, so an instruction that sets it
  // itself, such as a jump, has the last word. With an opcode at 0x100 and 4 operand bytes it
  // becomes 0x106.
  if (!SetRegister(kRegInstructionPointer, ip + 2 + static_cast<uint32_t>(operandBytes))) return false;
  if (decodeOnly) return true;
  return instruction->Execute();
}

void VIRTUALMACHINE::Run() {
  while (Step(false)) {
  }
}

bool VIRTUALMACHINE::GetInstruction(uint32_t address, uint16_t& opcode) {
  uint8_t bytes[2];
  if (!ReadMem(address, bytes, 2)) return false;
  opcode = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

// Splits one request over the regions it touches, in address order; the parts that succeed
// are transferred even when the request as a whole fails.
bool VIRTUALMACHINE::Access(MEMACCESSOR& accessor, uint32_t address, void* buffer, uint32_t length) {
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  uint64_t remaining = length;
  const uint64_t start = address;
  // Held in 64 bits because a request may end at the very top: 0xFFFFFFFC + 4 is 0x100000000, not
  // 0.
  const uint64_t end = start + length;
  bool result = true;
  for (auto& entry : regions_) {
    if (remaining == 0) break;
    const uint64_t base = entry.first;
    ADDRESSSPACE& region = *entry.second;
    const uint64_t regionEnd = base + region.Size();
    uint64_t regionOffset = 0, bufferOffset = 0, count = 0;
    // The three cases are a region holding the request's start, one holding its end, and one lying
    // wholly within it. With regions at 0 (size 0x10000) and 0x10000, 4 bytes at 0xFFFE take 2
    // bytes from offset 0xFFFE of the first, then 2 from offset 0 of the second into buffer offset
    // 2.
    if (base <= start && start < regionEnd) {
      regionOffset = start - base;
      count = remaining < regionEnd - start ? remaining : regionEnd - start;
    } else if (base < end && end <= regionEnd) {
      bufferOffset = base - start;
      count = end - base;
    } else if (start <= base && regionEnd <= end) {
      bufferOffset = base - start;
      count = regionEnd - base;
    } else {
      continue;
    }
    if (accessor.Access(region, static_cast<uint32_t>(regionOffset), bytes + bufferOffset,
                        static_cast<uint32_t>(count))) {
      remaining -= count;
    } else {
      result = false;
      break;
    }
  }
  // Bytes that no region covers stay in remaining, so a gap makes the request fail.
  return result && remaining == 0;
}

bool VIRTUALMACHINE::ReadMem(uint32_t address, void* destination, uint32_t length) {
  MEMREADER reader;
  return Access(reader, address, destination, length);
}

bool VIRTUALMACHINE::WriteMem(uint32_t address, const void* source, uint32_t length) {
  MEMWRITER writer;
  // The writer only reads from the buffer; the walk is shared with reads.
  return Access(writer, address, const_cast<void*>(source), length);
}

// Zero counts as not negative too: 0 gives 3, 5 gives 2 and -1 gives 0.
uint32_t VIRTUALMACHINE::FlagsOf(uint32_t value) {
  int32_t v = static_cast<int32_t>(value);
  if (v == 0) return kZeroFlag | kNotNegativeFlag;
  return v > 0 ? kNotNegativeFlag : 0;
}

uint32_t VIRTUALMACHINE::FlagsOfFloat(uint32_t floatBits) {
  float x;
  std::memcpy(&x, &floatBits, 4);
  // Negative zero compares equal to zero and gives 3; a NaN fails both comparisons and gives 0.
  if (x == 0.0f) return kZeroFlag | kNotNegativeFlag;
  return x > 0.0f ? kNotNegativeFlag : 0;
}

void VIRTUALMACHINE::SetFlagsFloat(uint32_t floatBits) { flags_ = FlagsOfFloat(floatBits); }
void VIRTUALMACHINE::SetFlags(uint32_t value) { flags_ = FlagsOf(value); }
uint32_t VIRTUALMACHINE::GetFlags() { return flags_; }

bool VIRTUALMACHINE::PushWithFlags(uint32_t value, uint32_t flags) {
  uint32_t sp = 0;
  if (!GetRegister(kRegStackPointerChecked, sp)) return false;
  // The stack grows downwards and the arithmetic wraps, so the first push from 0 lands at
  // 0xFFFFFFFC.
  if (!SetRegister(kRegStackPointerChecked, sp - 4)) return false;
  flags_ = flags;
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return WriteMem(sp - 4, bytes, 4);
}

bool VIRTUALMACHINE::PushFloat(uint32_t floatBits) { return PushWithFlags(floatBits, FlagsOfFloat(floatBits)); }
bool VIRTUALMACHINE::Push(uint32_t value) { return PushWithFlags(value, FlagsOf(value)); }

// Leaves the condition flags as they were, unlike a push.
bool VIRTUALMACHINE::Pop(uint32_t& value) {
  uint32_t sp = 0;
  if (!GetRegister(kRegStackPointerChecked, sp)) return false;
  if (!SetRegister(kRegStackPointerChecked, sp + 4)) return false;
  uint8_t bytes[4];
  if (!ReadMem(sp, bytes, 4)) return false;
  value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool VIRTUALMACHINE::PopFloat(uint32_t& floatBits) { return Pop(floatBits); }

void VIRTUALMACHINE::UnknownInstruction(uint16_t opcode, uint32_t address) {
  (void)opcode;
  (void)address;
}

bool VIRTUALMACHINE::Interrupt(uint32_t kind) {
  (void)kind;
  return false;
}

bool VIRTUALMACHINE::AddAddressSpace(uint32_t base, ADDRESSSPACE* region) {
  if (!region || region->Size() == 0) return false;
  const uint64_t start = base;
  const uint64_t end = EndOf(base, region->Size());
  for (auto& entry : regions_) {
    const uint64_t eBase = entry.first;
    const uint64_t eEnd = EndOf(entry.first, entry.second->Size());
    // Refuses overlap in three forms: the new region starts inside an old one, ends inside one, or
    // encloses one. Ends are exclusive, so regions that merely touch are accepted.
    if (eBase <= start && start < eEnd) return false;
    if (eBase < end && end <= eEnd) return false;
    if (start <= eBase && eEnd <= end) return false;
  }
  regions_[base] = region;
  return true;
}

bool VIRTUALMACHINE::AddInstruction(uint16_t opcode, INSTRUCTION* instruction) {
  if (!instruction || instructions_.count(opcode)) return false;
  instructions_[opcode] = instruction;
  return true;
}
