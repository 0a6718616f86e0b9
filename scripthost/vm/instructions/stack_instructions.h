/*
 * Declares the instructions that move words and the stack pointer; the base class of each fixes
 * its operand width and thereby its length in the script.
 */
#pragma once
// Stack and register moves. Register operands name registers 1 to 16 as 0 to 15.
#include "vm/instructions/operand_instruction.h"

class INSTCOPYREG : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
// The offset is one signed byte, so it reaches from 128 bytes below the top of the stack to 127
// above it.
class INSTCOPYFROMSTACK : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTCOPYTOSTACK : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTPOP : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTPOPREG : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTPUSH : public INSTIMM32 { public: using INSTIMM32::INSTIMM32; bool Execute() override; };
class INSTPUSHB : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
class INSTPUSHS : public INSTIMM16 { public: using INSTIMM16::INSTIMM16; bool Execute() override; };
class INSTPUSHREG : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
// A byte operand reserves at most 127 bytes at a time, while INSTPOP, with two bytes, can release
// up to 32767.
class INSTDECLARELOCAL : public INSTIMM8 { public: using INSTIMM8::INSTIMM8; bool Execute() override; };
