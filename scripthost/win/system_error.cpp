/*
 * Turns the calling thread's last error into text, reading the code before other calls can change
 * it; without a message, 5 becomes "error 5".
 */
#include "win/system_error.h"

#include <windows.h>

std::string LastErrorText() {
  DWORD error = GetLastError();
  char text[512] = "";
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                           sizeof(text) - 1, nullptr);
  std::string out(text, n);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  if (out.empty()) out = "error " + std::to_string(error);
  return out;
}
