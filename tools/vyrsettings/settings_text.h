#pragma once
// The four settings files of the game's Vyr folder as readable text and back: every field by
// name with its meaning in a comment, enumerations by name, keys by their DirectInput names,
// macros and triggers one a line. A file turned into text and back is the same byte for
// byte. Pure code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text_lines.h"

namespace vyrsettings {

enum class SettingsFile { kGraphics, kInput, kRemap, kSound };

struct FileInfo {
  SettingsFile kind;
  const char* name;  // "DX8.data": the file in the Vyr folder and the text's [header]
  size_t size;       // bytes the game reads
};

const std::vector<FileInfo>& Files();
const FileInfo& Info(SettingsFile kind);
// By the file name at the end of a path (either slash), without regard to case.
const FileInfo* InfoFromPath(std::string_view path);

// A file's bytes as the game takes them from what is on disk: a short file is completed as
// the game completes it, extra bytes are dropped; `notes` says what differs, and a file the
// game cannot use at all is an error.
struct CompletedFile {
  bool ok = false;
  std::vector<uint8_t> bytes;  // Info(kind).size bytes
  std::vector<std::string> notes;
  std::string error;
};
CompletedFile Complete(SettingsFile kind, const std::vector<uint8_t>& onDisk);

// `bytes` should hold Info(kind).size bytes; missing ones read as zero.
std::string ToText(SettingsFile kind, const std::vector<uint8_t>& bytes);

struct FromTextResult {
  bool ok = false;
  SettingsFile kind = SettingsFile::kGraphics;
  std::vector<uint8_t> bytes;
  TextError error;
};
// Fields a text leaves out keep their defaults.
FromTextResult FromText(std::string_view text);

// Version 0x26 and the documented defaults; the graphics file has the proxy switched on.
std::vector<uint8_t> Defaults(SettingsFile kind);

}  // namespace vyrsettings
