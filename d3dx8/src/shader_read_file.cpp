#include <windows.h>

#include "read_file.h"

namespace d3dx8 {

// Files larger than this are not shader or effect sources; refusing them keeps a stray path
// from pulling a huge file into memory.
static const DWORD kMaxSourceFile = 16u << 20;

bool ReadWholeFile(const char* path, std::string& out) {
  if (!path) return false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxSourceFile;
  if (ok) {
    out.assign(size, '\0');
    DWORD got = 0;
    ok = size == 0 || (ReadFile(file, &out[0], size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace d3dx8
