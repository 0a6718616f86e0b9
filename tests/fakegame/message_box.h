#pragma once
// The game's message-box instruction (opcode 0x1000): a 16-bit text length and the text, a
// zero byte, a button count and the buttons, each a length byte and its text. The double
// logs "messagebox <text> | <button> | ..." (each text up to its first zero) instead of
// showing a box.
#include <cstdint>
#include <vector>

namespace fakegame {

constexpr uint16_t kMessageBoxOpcode = 0x1000;

// pos is just after the opcode; returns the position after the instruction, or the end of
// the data when the instruction runs past it.
uint32_t RunMessageBox(const std::vector<uint8_t>& data, uint32_t pos);

}  // namespace fakegame
