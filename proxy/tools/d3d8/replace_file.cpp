#include "tools/d3d8/replace_file.h"

#include <windows.h>

#include <string>

namespace {

// The folder a path names its file in, as GetTempFileName takes it.
std::string FolderOf(const char* path) {
  const std::string p(path);
  const size_t slash = p.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  return p.substr(0, slash + 1);
}

bool FlushToDisk(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool flushed = FlushFileBuffers(file) != FALSE;
  CloseHandle(file);
  return flushed;
}

}  // namespace

bool WriteBesideAndReplace(const char* path, const std::function<bool(const char* newPath)>& write) {
  if (!path || !path[0]) return false;
  // A file the user protected stays as it is, just as a write straight into it would fail.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return false;
  }
  // In the same folder, so that the replacement is a rename on one volume.
  char fresh[MAX_PATH];
  if (GetTempFileNameA(FolderOf(path).c_str(), "vyr", 0, fresh) == 0) return false;
  const bool replaced = write(fresh) && FlushToDisk(fresh) &&
                        MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  if (!replaced) DeleteFileA(fresh);
  return replaced;
}
