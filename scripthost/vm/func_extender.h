#pragma once
// Base of the extension functions that let the game run one of its own built-in script
// functions: the thread is sent to the game's function dispatch with the index in EDX.
#include <cstdint>

#include "vm/instruction.h"

class KORVMACHINE;

class FUNCEXTENDER : public FUNCTION {
 public:
  using FUNCTION::FUNCTION;
  virtual bool CallGame(KORVMACHINE* machine, uint16_t gameFunctionIndex);
};
