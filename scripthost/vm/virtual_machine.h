#pragma once
// The machine: a table of instructions by 16-bit opcode, a table of address regions that
// together form one flat 32-bit space, and the condition flags. The register file belongs
// to the concrete machine.
#include <cstdint>
#include <map>

#include "vm/address_space.h"
#include "vm/instruction.h"

enum : uint32_t {
  kRegStackPointer = 0,
  kRegInstructionPointer = 17,
  kRegStackPointerChecked = 18,
};

class VIRTUALMACHINE {
 public:
  VIRTUALMACHINE() = default;
  VIRTUALMACHINE(const VIRTUALMACHINE&) = delete;
  VIRTUALMACHINE& operator=(const VIRTUALMACHINE&) = delete;
  virtual ~VIRTUALMACHINE();

  virtual bool GetRegister(uint32_t number, uint32_t& value) = 0;
  virtual bool SetRegister(uint32_t number, uint32_t value) = 0;
  virtual bool HasInstruction(uint16_t opcode);
  virtual bool Step(bool decodeOnly);
  virtual void Run();
  virtual bool GetInstruction(uint32_t address, uint16_t& opcode);
  virtual bool Access(MEMACCESSOR& accessor, uint32_t address, void* buffer, uint32_t length);
  virtual bool ReadMem(uint32_t address, void* destination, uint32_t length);
  virtual bool WriteMem(uint32_t address, const void* source, uint32_t length);
  virtual void SetFlagsFloat(uint32_t floatBits);
  virtual void SetFlags(uint32_t value);
  virtual uint32_t GetFlags();
  virtual bool PushFloat(uint32_t floatBits);
  virtual bool Push(uint32_t value);
  virtual bool Pop(uint32_t& value);
  virtual bool PopFloat(uint32_t& floatBits);
  virtual void UnknownInstruction(uint16_t opcode, uint32_t address);
  virtual bool Interrupt(uint32_t kind);

  // Takes the region over on success only.
  bool AddAddressSpace(uint32_t base, ADDRESSSPACE* region);
  // Takes the instruction over on success only.
  bool AddInstruction(uint16_t opcode, INSTRUCTION* instruction);

  static uint32_t FlagsOf(uint32_t value);
  static uint32_t FlagsOfFloat(uint32_t floatBits);

 private:
  bool PushWithFlags(uint32_t value, uint32_t flags);

  std::map<uint16_t, INSTRUCTION*> instructions_;
  std::map<uint32_t, ADDRESSSPACE*> regions_;
  uint32_t flags_ = 0;
};
