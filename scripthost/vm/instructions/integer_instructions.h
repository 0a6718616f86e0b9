#pragma once
// Two-operand integer arithmetic: a is the first value popped (the top of the stack), b the
// second; the result is pushed. All of it wraps at 32 bits.
#include "vm/instruction.h"

class INSTADD : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTSUB : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTMUL : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
// Division by zero pushes 0 and fails the instruction: the stack keeps its shape (one result
// for two operands) while Run still stops there. The most negative number divided by -1
// pushes the wrapped quotient (itself) and a remainder of 0, as the other operations wrap.
class INSTDIV : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTMOD : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
