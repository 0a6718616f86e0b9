/*
 * Decides whether a script's file name is acceptable and turns it into a path. PathOf checks the
 * name itself, so callers get an empty string instead of a path for a bad one.
 */
#include "vm/functions/file_names.h"

namespace script_files {
namespace {

constexpr size_t kMinLength = 5, kMaxLength = 61;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The system opens its devices under these names in any folder, with any extension.
bool IsDeviceName(const std::string& name) {
  // Only the part before the first dot counts, in upper case: "nul.tar.gz" gives "NUL".
  std::string stem;
  for (char c : name) {
    if (c == '.') break;
    stem += Upper(c);
  }
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
         stem[3] <= '9';
}

}  // namespace

bool IsPipeName(const std::string& name) { return !name.empty() && name[0] == kPipeMark; }

bool IsValidName(const std::string& name) {
  const bool pipe = IsPipeName(name);
  // The length limits and character test apply without the pipe mark, which IsNameCharacter would
  // reject.
  const std::string body = pipe ? name.substr(1) : name;
  if (body.size() < kMinLength || body.size() > kMaxLength) return false;
  for (char c : body) {
    if (!IsNameCharacter(c)) return false;
  }
  if (body.find("..") != std::string::npos) return false;
  // Device names matter only for plain files; a pipe's body follows kPipePrefix.
  return pipe || !IsDeviceName(body);
}

std::string PathOf(const std::string& name) {
  if (!IsValidName(name)) return "";
  return IsPipeName(name) ? kPipePrefix + name.substr(1) : kFilePrefix + name;
}

}  // namespace script_files
