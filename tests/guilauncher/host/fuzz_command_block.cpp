// The launcher's command line as the system hands it over: any bytes up to the first zero.
// A block that splits has its fields inside the command line, each ended there, and the
// folder and program fields hold no separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "command_block.h"

namespace {

void CheckField(const char* field, const char* begin, const char* end, bool separators) {
  if (field < begin || field >= end) std::abort();
  const char* stop = static_cast<const char*>(std::memchr(field, 0, end - field));
  if (!stop) std::abort();
  if (!separators && std::memchr(field, '\x01', stop - field)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> line(data, data + size);
  line.push_back('\0');
  CommandBlock block;
  if (!SplitCommandBlock(line.data(), block)) {
    if (block.folder || block.program || block.commandLine) std::abort();
    return 0;
  }
  const char* begin = line.data();
  const char* end = begin + line.size();
  CheckField(block.folder, begin, end, false);
  CheckField(block.program, begin, end, false);
  if (block.commandLine) CheckField(block.commandLine, begin, end, true);
  return 0;
}
