#pragma once
// Calls, returns and jumps. Targets are absolute machine addresses; the instruction
// pointer is already past the instruction when these run.
#include "vm/instructions/operand_instruction.h"

class INSTCALL : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTCALLSHORT : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTRETURN : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTRETURNP : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTRETURNVP : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTJUMP : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTJUMPSHORT : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };

// Conditional jumps test the flags of the last value set. The long forms report failure
// when they do not jump (so Run stops there), the short forms do not.
class INSTJUMPZERO : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTJUMPSHORTZERO : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTJUMPNOTZERO : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTJUMPSHORTNOTZERO : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTJUMPPOSITIVE : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTJUMPSHORTPOSITIVE : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTJUMPNEGATIVE : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTJUMPSHORTNEGATIVE : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
