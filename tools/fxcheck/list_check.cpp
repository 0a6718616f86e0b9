/*
 * Feeds the list to ShaderListReader byte by byte, gathers the names it completes and stops at
 * once when one is too long.
 */
#include "list_check.h"

#include "graphics/shader_chain_messages.h"
#include "graphics/shader_list.h"

namespace fxcheck {

ListReport CheckShaderList(const std::vector<uint8_t>& bytes) {
  ListReport r;
  ShaderListReader reader;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    ShaderListReader::Result result = reader.Feed(bytes[i]);
    if (result == ShaderListReader::Result::TooLong) {
      r.fatal = msg::kShaderNameTooLong;
      return r;
    }
    if (result == ShaderListReader::Result::Name) {
      r.effects.push_back(reader.name());
    }
    if (bytes[i] == 0) start = i + 1;
  }
  // For "a.fx", a zero and "b.fx", start is 5 of 9 bytes, so "b.fx" is left over.
  if (start < bytes.size()) r.unfinished.assign(bytes.begin() + static_cast<long>(start), bytes.end());
  return r;
}

}  // namespace fxcheck
