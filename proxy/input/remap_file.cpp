/*
 * Reads the remap file from disk straight into the shared remapTable, one byte per scan code with
 * no header or conversion, so that later key reads use it.
 */
#include <windows.h>

#include <cstring>

#include "input/input_messages.h"
#include "input/remap_table.h"

bool LoadRemapTable() {
  HANDLE file = CreateFileA(msg::kRemapFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
  // Cleared only once the file is open, so a file that cannot be opened leaves the present table
  // in force. A short file leaves the remaining entries at 0, which means unchanged: 100 bytes set
  // entries 0 to 99 and nothing more. Bytes past the table's size are not read.
  std::memset(remapTable, 0, sizeof(remapTable));
  DWORD got = 0;
  ReadFile(file, remapTable, sizeof(remapTable), &got, nullptr);
  CloseHandle(file);
  return true;
}
