// libFuzzer entry for the names scripts give their files: any bytes as a name. A name that
// is accepted leads into the script folder or the extender's pipes and nowhere else: its
// part after the prefix is one plain name of 5 to 61 characters, without separators, drive
// or stream colons, parent parts or system device names. Seeds: file_name_seeds/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "vm/functions/file_names.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool DeviceStem(std::string stem) {
  for (char& c : stem) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (stem == device) return true;
  return stem.size() == 4 && (StartsWith(stem, "COM") || StartsWith(stem, "LPT")) && stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string path = script_files::PathOf(name);
  if (path.empty() != !script_files::IsValidName(name)) std::abort();
  if (path.empty()) return 0;
  const bool pipe = script_files::IsPipeName(name);
  const char* prefix = pipe ? script_files::kPipePrefix : script_files::kFilePrefix;
  if (!StartsWith(path, prefix)) std::abort();
  const std::string rest = path.substr(std::string(prefix).size());
  if (rest.size() < 5 || rest.size() > 61 || rest.find("..") != std::string::npos) std::abort();
  for (char c : rest) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!plain) std::abort();
  }
  if (!pipe && DeviceStem(rest.substr(0, rest.find('.')))) std::abort();
  return 0;
}
