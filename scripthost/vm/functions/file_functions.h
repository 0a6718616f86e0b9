#pragma once
// The scripts' file functions: raw values, texts and formatted texts in files of their own
// folder, in pipes, and on the link to the graphics proxy (the name "|Vyrpipe").
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;

namespace file_opcodes {
enum : uint16_t {
  kRewind = 0x3C10,
  kReadTwoBytes = 0x3C11,
  kReadFourBytes = 0x3C12,
  kReadFourBytesToo = 0x3C13,
  kReadString = 0x3C14,
  kSeek = 0x3C15,
  kWriteTwoBytes = 0x3C31,
  kWriteFourBytes = 0x3C32,
  kWriteFourBytesToo = 0x3C33,
  kWriteString = 0x3C34,
  kReadText = 0x3F08,
  kWriteText = 0x3F09,
};
}

class KORVFILEFUNCTION : public FUNCTION {
 public:
  explicit KORVFILEFUNCTION(KORVMACHINE* machine);

 protected:
  KORVMACHINE& m;
};

class FUNCFILEREWIND : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

class FUNCFILESEEK : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

// Name and count stay on the stack and are read in place; count + 1 words take their place:
// the number of values read on top, then the values in file order.
class FILEREADVALUES : public KORVFILEFUNCTION {
 public:
  FILEREADVALUES(KORVMACHINE* machine, uint32_t width) : KORVFILEFUNCTION(machine), width_(width) {}
  bool Execute() override;

 private:
  uint32_t width_;
};

class FUNCFILEREADTWOBYTES : public FILEREADVALUES {
 public:
  explicit FUNCFILEREADTWOBYTES(KORVMACHINE* machine) : FILEREADVALUES(machine, 2) {}
};

class FUNCFILEREADFOURBYTES : public FILEREADVALUES {
 public:
  explicit FUNCFILEREADFOURBYTES(KORVMACHINE* machine) : FILEREADVALUES(machine, 4) {}
};

class FUNCFILEREADSTRING : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

class FILEWRITEVALUE : public KORVFILEFUNCTION {
 public:
  FILEWRITEVALUE(KORVMACHINE* machine, uint32_t width) : KORVFILEFUNCTION(machine), width_(width) {}
  bool Execute() override;

 private:
  uint32_t width_;
};

class FUNCFILEWRITETWOBYTES : public FILEWRITEVALUE {
 public:
  explicit FUNCFILEWRITETWOBYTES(KORVMACHINE* machine) : FILEWRITEVALUE(machine, 2) {}
};

class FUNCFILEWRITEFOURBYTES : public FILEWRITEVALUE {
 public:
  explicit FUNCFILEWRITEFOURBYTES(KORVMACHINE* machine) : FILEWRITEVALUE(machine, 4) {}
};

class FUNCFILEWRITESTRING : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

class FUNCFILEREADTEXT : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

class FUNCFILEWRITETEXT : public KORVFILEFUNCTION {
 public:
  using KORVFILEFUNCTION::KORVFILEFUNCTION;
  bool Execute() override;
};

bool AddFileFunctions(KORVMACHINE& machine);
