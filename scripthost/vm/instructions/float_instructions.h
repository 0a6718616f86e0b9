#pragma once
// Float conversions, arithmetic and functions. Values travel as 32-bit float patterns;
// the arithmetic is done in extended precision and rounded once when the result is pushed
// (with Push: the flags follow the integer rule on the pushed pattern).
#include "vm/instruction.h"

class INSTITOF : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
// Not-a-number and values outside the 32-bit range give 0x80000000, the processor's own
// answer for a conversion that has none.
class INSTFTOI : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTFADD : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTFSUB : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTFMUL : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTFDIV : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTTAN : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTSIN : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTCOS : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTARCTAN : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTARCSIN : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTARCCOS : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTDEGRAD : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTRADDEG : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTSQRT : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
class INSTHYPOT : public INSTRUCTION { public: using INSTRUCTION::INSTRUCTION; bool Execute() override; };
