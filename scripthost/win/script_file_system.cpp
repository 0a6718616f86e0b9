/*
 * Carries out scripts' reads, writes and seeks by name: each call asks the handle cache for the
 * name's handle and works at that handle's current file position, so a Seek decides where the next
 * Read or Write starts. Failures come back as 0, -1 or false.
 */
#include "win/script_file_system.h"

#include <cstring>

#include "vm/functions/file_names.h"

namespace {

class HandleBytes : public BYTESOURCE {
 public:
  explicit HandleBytes(HANDLE h) : h_(h) {}
  bool Next(char& c) override {
    DWORD got = 0;
    return ReadFile(h_, &c, 1, &got, nullptr) && got == 1;
  }

 private:
  HANDLE h_;
};

}  // namespace

uint32_t WINFILESYS::Read(const char* name, void* buffer, uint32_t length) {
  HANDLE h = cache_.GetHandle(name);
  if (h == INVALID_HANDLE_VALUE) return 0;
  // Reading the proxy's replies never waits: ask first what has arrived.
  if (std::strcmp(name, script_files::kProxyLinkName) == 0) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(h, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) return 0;
  }
  DWORD got = 0;
  // A read cut short by the end of the file succeeds with a smaller count, and the caller gets
  // that count.
  if (!ReadFile(h, buffer, length, &got, nullptr)) return 0;
  return got;
}

int32_t WINFILESYS::ReadLine(const char* name, char* buffer, int32_t limit) {
  HANDLE h = cache_.GetHandle(name);
  if (h == INVALID_HANDLE_VALUE) return -1;
  HandleBytes bytes(h);
  return ReadLineFrom(bytes, buffer, limit);
}

uint32_t WINFILESYS::Write(const char* name, const void* buffer, uint32_t length) {
  HANDLE h = cache_.GetHandle(name);
  if (h == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  if (!WriteFile(h, buffer, length, &written, nullptr)) return 0;
  // Ends the file right after the bytes just written, dropping older content beyond them.
  SetEndOfFile(h);
  return written;
}

bool WINFILESYS::Seek(const char* name, uint32_t position) {
  HANDLE h = cache_.GetHandle(name);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Cleared first because the check below tells failure by the last error, and an old one would
  // mislead it.
  SetLastError(NO_ERROR);
  DWORD at = SetFilePointer(h, static_cast<LONG>(position), nullptr, FILE_BEGIN);
  return !(at == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR);
}

WINFILESYS& WindowsScriptFiles() {
  static WINFILESYS files;
  return files;
}
