/*
 * Keeps a pointer to the installed file operations, null until set and not deleted here, and reads
 * text from a byte source into a bounded buffer.
 */
#include "vm/functions/script_files.h"

namespace {
FILESYS* installed = nullptr;
}

FILESYS* ScriptFiles() { return installed; }
void SetScriptFiles(FILESYS* files) { installed = files; }

int32_t ReadLineFrom(BYTESOURCE& source, char* buffer, int32_t limit) {
  const bool lineMode = limit < 0;
  const uint32_t max = lineMode ? 0u - static_cast<uint32_t>(limit) : static_cast<uint32_t>(limit);
  if (max == 0) return 0;
  uint32_t i = 0;
  // Stopping one short of max leaves room for the closing zero.
  for (; i + 1 < max; ++i) {
    char c;
    if (!source.Next(c)) break;
    if (lineMode && c == '\n') {
      buffer[i] = '\0';
      // With a limit of -10, "ab\r\n" becomes "ab" and returns 4, so the count still covers both
      // line-end bytes.
      if (i > 0 && buffer[i - 1] == '\r') buffer[i - 1] = '\0';
      return static_cast<int32_t>(i + 1);
    }
    buffer[i] = c;
    if (c == '\0') return static_cast<int32_t>(i + 1);
  }
  buffer[i] = '\0';
  return static_cast<int32_t>(i + 1);
}
