/*
 * Turns one message-box instruction in a script's bytes into a single log line and tells the
 * caller where the next instruction starts.
 */
#include "message_box.h"

#include <string>

#include "scenario.h"

namespace fakegame {
namespace {

std::string TextAt(const std::vector<uint8_t>& data, uint32_t pos, uint32_t length) {
  std::string text;
  for (uint32_t i = 0; i < length && pos + i < data.size() && data[pos + i]; ++i) text += static_cast<char>(data[pos + i]);
  return text;
}

}  // namespace

uint32_t RunMessageBox(const std::vector<uint8_t>& data, uint32_t pos) {
  const uint32_t end = static_cast<uint32_t>(data.size());
  if (pos + 2 > end) return end;
  const uint32_t length = data[pos] | (data[pos + 1] << 8);
  std::string line = "messagebox " + TextAt(data, pos + 2, length);
  pos += 2 + length;
  if (pos + 2 > end) return end;
  const uint32_t buttons = data[pos + 1];
  pos += 2;
  for (uint32_t i = 0; i < buttons && pos < end; ++i) {
    const uint32_t size = data[pos];
    line += " | " + TextAt(data, pos + 1, size);
    // Advances by the stated size even when TextAt stopped early at a zero, so the next button is
    // still found.
    pos += 1 + size;
  }
  Log("%s", line.c_str());
  // A last text longer than the data leaves pos past the end.
  return pos < end ? pos : end;
}

}  // namespace fakegame
