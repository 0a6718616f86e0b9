#include "command_block.h"

namespace {
const char kSeparator = '\x01';

char* FindSeparator(char* p) {
  while (*p && *p != kSeparator) ++p;
  return *p ? p : nullptr;
}
}  // namespace

bool SplitCommandBlock(char* commandLine, CommandBlock& block) {
  block = CommandBlock{};
  if (!commandLine) return false;
  // Each double quote switches between inside and outside quotes; the name ends at the
  // first blank outside them.
  bool quoted = false;
  char* p = commandLine;
  for (; *p; ++p) {
    if (*p == '"') quoted = !quoted;
    if (*p == ' ' && !quoted) break;
  }
  if (!*p) return false;
  char* start = p + 1;
  char* first = FindSeparator(start);
  if (!first) return false;
  *first = '\0';
  block.folder = start;
  block.program = first + 1;
  if (char* second = FindSeparator(block.program)) {
    *second = '\0';
    block.commandLine = second + 1;  // the rest, further 0x01 bytes included
  }
  return true;
}
