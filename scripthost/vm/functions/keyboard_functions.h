#pragma once
// Keyboard functions that reach past the game's own input: the state of any key, a scan for
// whichever key is held, and two line editors that let the player type into a buffer of
// the extender's (one waits for each key, the other looks once per call).
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;

namespace keyboard_opcodes {
enum : uint16_t { kKeyPressed = 0x3F00, kTextInput = 0x3F01, kTextInputAlt = 0x3F02 };
}

class FUNCKEYPRESSED : public FUNCTION {
 public:
  explicit FUNCKEYPRESSED(KORVMACHINE* machine);
  bool Execute() override;

 private:
  KORVMACHINE& m;
  uint32_t lastScanned_ = 0;
};

// One line being typed. The buffer is a text value of its own (an attached handle), so a
// script passes it back to go on editing.
class TEXTINPUTSTATE {
 public:
  static constexpr uint32_t kSize = 2048;
  explicit TEXTINPUTSTATE(uint32_t handle);
  ~TEXTINPUTSTATE();
  TEXTINPUTSTATE(const TEXTINPUTSTATE&) = delete;
  TEXTINPUTSTATE& operator=(const TEXTINPUTSTATE&) = delete;

  enum class Poll { Nothing, Edited, Finished };
  // One look at the keys: finishes at a full buffer or the terminator, else makes at most
  // one edit (backspace, return, one printable key).
  Poll Look(int terminator);
  void Start(const char* text);
  uint32_t Handle() const { return handle_; }
  const char* Text() const { return buffer_; }
  uint32_t Length() const { return cursor_; }

 private:
  void BuildKeyTables();
  bool Fresh(int key);

  uint32_t handle_;
  char buffer_[kSize] = {};
  uint32_t cursor_ = 0;
  bool tablesBuilt_ = false;
  bool printable_[256] = {};
  char plain_[256] = {};
  char shifted_[256] = {};
};

class TEXTINPUTFUNCTION : public FUNCTION {
 public:
  TEXTINPUTFUNCTION(KORVMACHINE* machine, uint32_t handle, bool waits);
  bool Execute() override;

 private:
  KORVMACHINE& m;
  TEXTINPUTSTATE state_;
  bool waits_;
};

class FUNCTEXTINPUT : public TEXTINPUTFUNCTION {
 public:
  explicit FUNCTEXTINPUT(KORVMACHINE* machine);
};

class FUNCTEXTINPUTALT : public TEXTINPUTFUNCTION {
 public:
  explicit FUNCTEXTINPUTALT(KORVMACHINE* machine);
};

bool AddKeyboardFunctions(KORVMACHINE& machine);
