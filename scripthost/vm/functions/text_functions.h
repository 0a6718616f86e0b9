#pragma once
// The scripts' text functions: comparing, measuring, building and parsing texts, a line in
// the extender's log, and the texts of the game's message box that follows in the script.
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;

namespace text_opcodes {
enum : uint16_t {
  kLog = 0x3C09,
  kStrCmp = 0x3C2F,
  kStringLength = 0x3F0A,
  kStringBuild = 0x3F0B,
  kStringParse = 0x3F0C,
  kMessageFix = 0x3F7E,
};
// The game's own message-box instruction, which FUNCMESSAGEFIX fills.
inline constexpr uint16_t kGameMessageBox = 0x1000;
}  // namespace text_opcodes

class KORVTEXTFUNCTION : public FUNCTION {
 public:
  explicit KORVTEXTFUNCTION(KORVMACHINE* machine);

 protected:
  KORVMACHINE& m;
};

class FUNCSTRCMP : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  bool Execute() override;
};

class FUNCSTRINGLENGTH : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  bool Execute() override;
};

class FUNCSTRINGBUILD : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  bool Execute() override;
};

class FUNCSTRINGPARSE : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  bool Execute() override;
};

class FUNCLOG : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  bool Execute() override;
};

// Remembers where it stands in the script, so that it can find the game's message box that
// follows it; the texts it writes never outgrow the space the compiled script holds.
class FUNCMESSAGEFIX : public KORVTEXTFUNCTION {
 public:
  using KORVTEXTFUNCTION::KORVTEXTFUNCTION;
  int Decode(uint16_t opcode, uint32_t operandAddress) override;
  bool Execute() override;

 private:
  uint32_t next_ = 0;
};

bool AddTextFunctions(KORVMACHINE& machine);
