#include "graphics/resource_name.h"

#include <cstring>

bool ValidResourceName(const char* name) {
  const size_t n = strnlen(name, kMaxResourceNameLength + 1);
  if (n > kMaxResourceNameLength) return false;
  if (name[0] == '.' || name[0] == '\\' || name[0] == '/') return false;
  // "C:x" names a drive's current folder, "file:stream" another stream of the file.
  if (std::strchr(name, ':')) return false;
  return std::strstr(name, "..") == nullptr;
}
