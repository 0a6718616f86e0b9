/*
 * Routes each settings file to the writer, parser and defaults for its kind, and does the work
 * common to all four. On the way to text, Complete turns whatever was on disk into a full-size
 * buffer with notes, or an error, and ToText passes a full-size buffer to the writer of that kind.
 * On the way back, FromText has SplitText cut the text into entries, picks the kind by the header
 * and lets that kind's parser fill the bytes. The table kFiles supplies the names and sizes for
 * both directions.
 */
#include "settings_text.h"

#include <cstring>
#include <memory>

#include "core/core_messages.h"
#include "core/graphics_settings.h"
#include "input/input_settings.h"
#include "input/input_messages.h"
#include "settings_formats.h"
#include "sound/sound_messages.h"
#include "sound/sound_settings.h"

namespace vyrsettings {
namespace {

// The order must follow the SettingsFile enumeration, because Info uses the kind as an index into
// this table.
const std::vector<FileInfo> kFiles = {
    {SettingsFile::kGraphics, "DX8.data", kGraphicsSettingsFileSize},
    {SettingsFile::kInput, "DInput.data", kInputSettingsFileSize},
    {SettingsFile::kRemap, "Remap.data", kKeyCount},
    {SettingsFile::kSound, "DSound.data", 1 + sizeof(SoundSettings)},
};

// A newline becomes a backslash and an n, so a message of several lines stays on one line inside
// an error or note.
std::string Quoted(const char* message) {
  std::string out = "\"";
  for (const char* p = message; *p; ++p) out += *p == '\n' ? std::string("\\n") : std::string(1, *p);
  return out + "\"";
}

}  // namespace

const std::vector<FileInfo>& Files() { return kFiles; }

const FileInfo& Info(SettingsFile kind) { return kFiles[static_cast<size_t>(kind)]; }

const FileInfo* InfoFromPath(std::string_view path) {
  // Only the part after the last slash counts: C:\Vyr\dx8.data is compared as dx8.data. A path
  // that ends in a slash leaves an empty name, which matches no entry.
  size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const FileInfo& f : kFiles)
    if (SameName(name, f.name)) return &f;
  return nullptr;
}

CompletedFile Complete(SettingsFile kind, const std::vector<uint8_t>& onDisk) {
  const FileInfo& info = Info(kind);
  CompletedFile out;
  std::string name = std::string("Vyr\\") + info.name;
  size_t have = onDisk.size();
  // A sound file is never completed: 3 bytes or fewer are an error, and the message quoted depends
  // on whether the file is short or empty.
  if (kind == SettingsFile::kSound && have < info.size) {
    out.error = name + " has " + std::to_string(have) + " of its 4 bytes; the game stops with " +
                Quoted(have ? msg::kSoundFileShort : msg::kSoundFileOutOfDate);
    return out;
  }
  // An empty remap file is let through and becomes all zeros with a note; an empty sound file has
  // already returned above.
  if (have == 0 && kind != SettingsFile::kRemap) {
    out.error = name + " is empty; the game stops with " +
                Quoted(kind == SettingsFile::kGraphics ? msg::kSettingsEmpty : msg::kInputFileOutOfDate);
    return out;
  }
  // A short file: the game keeps its defaults (graphics) or zeros for what is missing.
  out.bytes = kind == SettingsFile::kGraphics ? GraphicsDefaults() : std::vector<uint8_t>(info.size, 0);
  if (kind == SettingsFile::kInput) {
    // The input proxy's own decoder, as the game reads the file.
    std::unique_ptr<InputSettings> record(new InputSettings);  // 143 KB: not on the stack
    DecodeInputSettings(onDisk.data(), have, *record);
    // The copy relies on kInputSettingsFileSize being no smaller than sizeof(InputSettings), since
    // the buffer was sized from the former.
    std::memcpy(out.bytes.data(), record.get(), sizeof(*record));
  } else {
    // Both limits matter: a short file leaves the prefilled tail alone, and a long one must not
    // write past the buffer.
    for (size_t i = 0; i < have && i < info.size; ++i) out.bytes[i] = onDisk[i];
  }
  if (have < info.size) {
    out.notes.push_back(name + " has " + std::to_string(have) + " of " + std::to_string(info.size) +
                        " bytes; the rest are shown as the game reads them (" +
                        (kind == SettingsFile::kGraphics ? "their defaults" : "zero") + ")");
  } else if (have > info.size) {
    out.notes.push_back(name + " has " + std::to_string(have) + " bytes; the game reads the first " +
                        std::to_string(info.size));
  }
  // A wrong version only adds a note and leaves ok true, so the contents can still be shown as
  // text.
  if (kind != SettingsFile::kRemap && out.bytes[0] != kSettingsVersion) {
    const char* refused = kind == SettingsFile::kGraphics ? msg::kSettingsOutOfDate
                          : kind == SettingsFile::kInput  ? msg::kInputFileOutOfDate
                                                          : msg::kSoundFileOutOfDate;
    out.notes.push_back(name + " has version " + HexByte(out.bytes[0]) + ", not 0x26: the game stops with " +
                        Quoted(refused));
  }
  out.ok = true;
  return out;
}

std::string ToText(SettingsFile kind, const std::vector<uint8_t>& given) {
  std::vector<uint8_t> bytes = given;
  bytes.resize(Info(kind).size, 0);  // the writers read exactly the file's size
  switch (kind) {
    case SettingsFile::kGraphics: return GraphicsToText(bytes);
    case SettingsFile::kInput: return InputToText(bytes);
    case SettingsFile::kRemap: return RemapToText(bytes);
    case SettingsFile::kSound: return SoundToText(bytes);
  }
  return "";
}

FromTextResult FromText(std::string_view text) {
  FromTextResult r;
  SplitTextResult split;
  if (!SplitText(text, split, r.error)) return r;
  const FileInfo* info = nullptr;
  for (const FileInfo& f : kFiles)
    if (SameName(split.section, f.name)) info = &f;
  if (!info) {
    r.error = {split.sectionLine,
               "unknown settings file [" + split.section + "]; expected [DX8.data], [DInput.data], [Remap.data] or [DSound.data]"};
    return r;
  }
  // Set before parsing, so the caller knows the kind even when a field is then refused.
  r.kind = info->kind;
  switch (info->kind) {
    case SettingsFile::kGraphics: r.ok = GraphicsFromText(split, r.bytes, r.error); break;
    case SettingsFile::kInput: r.ok = InputFromText(split, r.bytes, r.error); break;
    case SettingsFile::kRemap: r.ok = RemapFromText(split, r.bytes, r.error); break;
    case SettingsFile::kSound: r.ok = SoundFromText(split, r.bytes, r.error); break;
  }
  // A parser can fail after filling part of the buffer, as SoundFromText does; clearing keeps
  // half-read bytes from the caller.
  if (!r.ok) r.bytes.clear();
  return r;
}

std::vector<uint8_t> Defaults(SettingsFile kind) {
  switch (kind) {
    case SettingsFile::kGraphics: return GraphicsDefaults();
    case SettingsFile::kInput: return InputDefaults();
    case SettingsFile::kRemap: return std::vector<uint8_t>(256, 0);
    case SettingsFile::kSound: return SoundDefaults();
  }
  return {};
}

std::string TextPreamble(const char* fileName, const char* what) {
  TextWriter w;
  w.Comment(std::string("Vyr\\") + fileName + ": " + what + ".\n" +
            "Edit the values, then make the game's file again with\n" +
            "  vyrsettings data <this text> Vyr\\" + fileName + "\n" +
            "Fields left out keep their defaults; '#' and ';' start comments.");
  // The header has to come before the fields that a writer adds, because SplitText refuses a "key
  // = value" line that has no header above it.
  w.Raw(std::string("[") + fileName + "]\n");
  return w.text();
}

}  // namespace vyrsettings
