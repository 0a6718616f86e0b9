// Vyr\DSound.data as text: the way the game's sound objects are made, by name.
#include <algorithm>

#include "settings_formats.h"
#include "sound/sound_settings.h"

namespace vyrsettings {
namespace {

// The modes by name, with the three bytes that select each.
struct Mode {
  // The member order after the name is the order of bytes 1 to 3 in the file; byte 0 is the
  // version.
  const char* name;
  uint8_t silent, share, ds8;
};
// Only five of the eight on/off combinations have a name. Silent together with either other flag
// has none and is written as separate fields.
const Mode kModes[] = {
    {"forward", 0, 0, 0}, {"silent", 1, 0, 0}, {"shared", 0, 1, 0}, {"ds8", 0, 0, 1}, {"shared-ds8", 0, 1, 1},
};
// Entry i names byte 1 + i of the file.
const char* const kFlags[] = {"silentSound", "shareSoundObjects", "useDirectSound8"};

}  // namespace

std::vector<uint8_t> SoundDefaults() { return {kSoundSettingsVersion, 0, 0, 0}; }

// Reads bytes 0 to 3 without checking the size, so the caller must pass at least four; ToText
// resizes the buffer first.
std::string SoundToText(const std::vector<uint8_t>& bytes) {
  TextWriter w;
  w.Raw(TextPreamble("DSound.data", "sound settings"));
  w.Blank();
  w.Comment("Format version: the game reads only 0x26.");
  w.Line("version", HexByte(bytes[0]));
  w.Blank();
  w.Comment(
      "How the game's sound objects are made:\n"
      "  forward     the system's DirectSound, unchanged\n"
      "  silent      silent objects: the game runs without sound and without a sound device\n"
      "  shared      one object per entry point, made once at start-up and handed out again\n"
      "  ds8         the older entry point also gets a DirectSound 8 object\n"
      "  shared-ds8  one DirectSound 8 object, made once, for both entry points\n"
      "(Other byte values are written as the three fields silentSound, shareSoundObjects and\n"
      "useDirectSound8 instead.) (default forward)");
  // The match is exact, so a flag byte of 2 fits no mode. Bytes 0, 1, 1 give "shared-ds8", while
  // 0, 2, 0 fall through to the three fields and keep their values.
  for (const Mode& m : kModes) {
    if (bytes[1] == m.silent && bytes[2] == m.share && bytes[3] == m.ds8) {
      w.Line("mode", m.name);
      return w.text();
    }
  }
  for (int i = 0; i < 3; ++i) w.Line(kFlags[i], std::to_string(bytes[1 + i]));
  return w.text();
}

bool SoundFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error) {
  bytes = SoundDefaults();
  // Zero means not set yet, which works because SplitText numbers lines from 1.
  int given[5] = {};  // version, the three flags, mode: the line that set each
  for (const Entry& e : text.entries) {
    int field = -1;
    // The first four positions are also the byte offsets in the file, which the store at the end
    // of the loop relies on; position 4, mode, has no byte of its own.
    static const char* const kNames[] = {"version", "silentSound", "shareSoundObjects", "useDirectSound8", "mode"};
    for (int i = 0; i < 5; ++i)
      if (e.key.size() == 1 && SameName(e.key[0], kNames[i])) field = i;
    if (field < 0) {
      error = {e.line, "unknown field '" + Join(e.key) + "' of DSound.data"};
      return false;
    }
    if (given[field]) {
      error = {e.line, std::string(kNames[field]) + " is already set on line " + std::to_string(given[field])};
      return false;
    }
    given[field] = e.line;
    // A mode sets all three flag bytes at once and skips the number parsing below.
    if (field == 4) {
      const Mode* mode = nullptr;
      for (const Mode& m : kModes)
        if (e.value.size() == 1 && SameName(e.value[0], m.name)) mode = &m;
      if (!mode) {
        error = {e.line, "expected one of forward, silent, shared, ds8, shared-ds8 for mode, not '" + Join(e.value) + "'"};
        return false;
      }
      bytes[1] = mode->silent;
      bytes[2] = mode->share;
      bytes[3] = mode->ds8;
      continue;
    }
    int64_t v = 0;
    // The full byte range is accepted, not just 0 and 1, so that unusual values written by
    // SoundToText can be read back.
    if (e.value.size() != 1 || !ParseNumber(e.value[0], 0, 255, v)) {
      error = {e.line, std::string("expected ") + (field ? "0 or 1 (or another number 0 to 255)" : "a number 0 to 255") +
                           " for " + kNames[field]};
      return false;
    }
    bytes[field] = static_cast<uint8_t>(v);
  }
  if (given[4] && (given[1] || given[2] || given[3])) {
    error = {std::max({given[1], given[2], given[3], given[4]}),
             "give either mode or the three fields silentSound, shareSoundObjects and useDirectSound8"};
    return false;
  }
  return true;
}

}  // namespace vyrsettings
