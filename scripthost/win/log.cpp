/*
 * Keeps one log file for the whole program: open creates it, log formats and writes each message
 * through the handle in logFile, and close gives it up. Messages logged while no file is open are
 * dropped, with a notice on the console.
 */
#include "win/log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "scripthost_messages.h"
#include "win/system_error.h"

namespace {
HANDLE logFile = INVALID_HANDLE_VALUE;
}

bool LOG::open() {
  // Closing first keeps a second open from leaking the earlier handle.
  close();
  logFile = CreateFileA(msg::kLogFileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                        FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr);
  if (logFile == INVALID_HANDLE_VALUE) {
    std::printf(msg::kLogCannotOpen, msg::kLogFileName, LastErrorText().c_str());
    std::fflush(stdout);
    return false;
  }
  return true;
}

void LOG::close() {
  if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
  logFile = INVALID_HANDLE_VALUE;
}

int LOG::log(const char* format, ...) {
  char text[1024];
  int count;
  if (!format) {
    count = std::snprintf(text, sizeof(text), "%s", msg::kLogNullFormat);
  } else {
    va_list ap;
    va_start(ap, format);
    // The count is the full formatted length, not what gets written: a text of 1500 characters
    // returns 1500 while 1023 reach the file.
    count = std::vsnprintf(text, sizeof(text), format, ap);
    va_end(ap);
  }
  if (logFile == INVALID_HANDLE_VALUE) {
    std::printf("%s", msg::kLogInvalidHandle);
    std::fflush(stdout);
    return count;
  }
  // Longer texts are cut to the buffer.
  DWORD length = static_cast<DWORD>(std::strlen(text));
  DWORD written = 0;
  if (!WriteFile(logFile, text, length, &written, nullptr)) {
    std::printf("%s\n", LastErrorText().c_str());
  } else if (written != length) {
    std::printf(msg::kLogShortWrite, static_cast<int>(written), static_cast<int>(length));
  }
  if (!FlushFileBuffers(logFile)) std::printf("%s\n", LastErrorText().c_str());
  return count;
}
