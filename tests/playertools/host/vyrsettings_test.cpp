// vyrsettings: every byte of every settings file through text and back, the names the texts
// use for fields, keys, macros and triggers, and the mistakes a player can make.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/graphics_settings.h"
#include "input/input_settings.h"
#include "settings_text.h"
#include "slot_names.h"

namespace {

using vyrsettings::FromText;
using vyrsettings::FromTextResult;
using vyrsettings::SettingsFile;
using vyrsettings::ToText;

// Turns a settings text that has to be valid into its bytes. The check is an EXPECT because the
// function returns a value; the mistakes test shows that a failed parse gives empty bytes.
std::vector<uint8_t> Data(const std::string& text) {
  FromTextResult r = FromText(text);
  EXPECT_TRUE(r.ok) << "line " << r.error.line << ": " << r.error.message << "\n" << text;
  return r.bytes;
}

// Takes bytes to text, back to bytes and to text once more. A fatal ASSERT leaves only this
// function, so the calling loop goes on with its next round.
void ExpectRoundTrip(SettingsFile kind, const std::vector<uint8_t>& bytes) {
  std::string text = ToText(kind, bytes);
  FromTextResult back = FromText(text);
  ASSERT_TRUE(back.ok) << "line " << back.error.line << ": " << back.error.message << "\n" << text;
  // FromText isn't told the kind; it has to find it in the header that ToText wrote.
  EXPECT_EQ(back.kind, kind);
  ASSERT_EQ(back.bytes, bytes) << text;
  // Equal bytes must give equal text, so ToText may depend on nothing but its two arguments.
  EXPECT_EQ(ToText(kind, back.bytes), text);
}

TEST(VyrSettings, EveryFileSurvivesTextFromDefaultsAndRandomBytes) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(26);
  for (const vyrsettings::FileInfo& f : vyrsettings::Files()) {
    SCOPED_TRACE(f.name);
    std::vector<uint8_t> defaults = vyrsettings::Defaults(f.kind);
    ASSERT_EQ(defaults.size(), f.size);
    ExpectRoundTrip(f.kind, defaults);
    // The input file is 143140 bytes: a few rounds of it are plenty.
    const int rounds = f.kind == SettingsFile::kInput ? 8 : 40;
    // Odd rounds fill the file with any byte values, even rounds with 0 to 3 only, where many
    // fields have a named value.
    for (int round = 0; round < rounds; ++round) {
      std::vector<uint8_t> bytes(f.size);
      // Whole files of noise, and files of small values that hit the names.
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(round % 2 ? random() : random() % 4);
      // Rounds 0 and 4 of the eight. These replace the bytes made above with the defaults plus a
      // few macros, as plain noise would seldom form a macro that has a readable line.
      if (f.kind == SettingsFile::kInput && round % 4 == 0) {
        // Mostly empty macro table with a few meaningful macros of each kind.
        std::vector<uint8_t> sparse = defaults;
        for (int k = 0; k < 20; ++k) {
          size_t slot = random() % kSlotCount;
          // The macro table begins at byte 8 of the file and has one record for each slot.
          size_t at = 8 + slot * sizeof(Macro);
          // The first byte of a record is the macro's type.
          sparse[at] = static_cast<uint8_t>(random() % 16);
          // Gives 0 to 43. In-game functions are numbered 0 to 42, so a function macro can also
          // get a number with no function behind it, which must survive the text as well.
          sparse[at + 1] = static_cast<uint8_t>(random() % 44);
          // Offsets 2 to 533, up to the last byte of the same record, so the next macro isn't
          // touched. The values are 0, 0x40 or 0x80: key up, key down and one that has to be
          // written as KEY:value.
          for (int j = 0; j < 6; ++j) sparse[at + 2 + random() % 532] = static_cast<uint8_t>(random() % 3 * 0x40);
        }
        bytes = sparse;
      }
      ExpectRoundTrip(f.kind, bytes);
    }
  }
}

TEST(VyrSettings, GraphicsFieldsAndEnumerationsByName) {
  struct Case {
    const char* line;
    size_t offset;
    uint8_t value;
  };
  // Each line must change the byte at the offset to the value. Names and values are read in any
  // case, numbers in decimal or hex. lodBias is signed: -12 is stored as 256 - 12 = 244, or 0xF4.
  const Case kCases[] = {
      {"screenshotFormat = png", offsetof(GraphicsSettings, screenshotFormat), 5},
      {"scriptConnection = custom-old", offsetof(GraphicsSettings, scriptConnection), 3},
      {"scriptConnection = DEFAULT", offsetof(GraphicsSettings, scriptConnection), 1},
      {"magMinFilter = anisotropic", offsetof(GraphicsSettings, magMinFilter), 3},
      {"mipFilter = none", offsetof(GraphicsSettings, mipFilter), 0},
      {"fogMode = range", offsetof(GraphicsSettings, fogMode), 2},
      {"fogTableMode = linear", offsetof(GraphicsSettings, fogTableMode), 3},
      {"fillMode = wireframe", offsetof(GraphicsSettings, fillMode), 2},
      {"depthFormat = D16", offsetof(GraphicsSettings, depthFormat), 80},
      {"backBufferFormat = 0x15", offsetof(GraphicsSettings, backBufferFormat), 21},
      {"presentInterval = immediate", offsetof(GraphicsSettings, presentInterval), 3},
      {"lightingFix = interiors", offsetof(GraphicsSettings, lightingFix), 2},
      {"lodBias = -12", offsetof(GraphicsSettings, lodBias), 0xF4},
      {"unused37 = 200", offsetof(GraphicsSettings, unused37), 200},
      {"hdrReactionSpeed = 255", offsetof(GraphicsSettings, hdrReactionSpeed), 255},
      {"  UseVideoMemory=1   # by any case, spaces or none", offsetof(GraphicsSettings, useVideoMemory), 1},
  };
  const std::vector<uint8_t> defaults = vyrsettings::Defaults(SettingsFile::kGraphics);
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes = Data(std::string("[DX8.data]\n") + c.line + "\n");
    // Fields that the text leaves out take their defaults, so the result may differ from them in
    // one byte at most.
    std::vector<uint8_t> expected = defaults;
    expected[c.offset] = c.value;
    EXPECT_EQ(bytes, expected) << c.line;
  }
  // The defaults are the record's, with the version set and the extender switched on.
  GraphicsSettings s;
  // Copying the bytes avoids reading a byte vector through a pointer to another type. The length
  // is the file's, so the record must be at least that large.
  std::memcpy(&s, defaults.data(), sizeof(defaults[0]) * defaults.size());
  EXPECT_EQ(s.version, 0x26);
  EXPECT_EQ(s.enabled, 1);
  EXPECT_EQ(s.depthFormat, 77);
  EXPECT_EQ(s.maxAnisotropy, 16);
  EXPECT_EQ(s.minViewDistance, 25);
  // Names come back as names.
  std::string text = ToText(SettingsFile::kGraphics, Data("[DX8.data]\nscreenshotFormat = 5\nlodBias = 0xF4\n"));
  // The line breaks on both sides make this match a whole line. The value went in as the number 5
  // and comes out as its name; in the same way 0xF4 comes out as -12.
  EXPECT_NE(text.find("\nscreenshotFormat = png\n"), std::string::npos);
  EXPECT_NE(text.find("\nlodBias = -12\n"), std::string::npos);
}

TEST(VyrSettings, MacrosTriggersAndRemappedKeysAsLines) {
  std::vector<uint8_t> bytes = Data(
      "[DInput.data]\n"
      "inputFeatures = 1\n"
      "macro F1 = function ToggleZoom\n"
      "macro F2 = function 13\n"
      "macro F3 = trigger-off 0\n"
      "macro A = console +A -A +RETURN LSHIFT:0x40\n"
      "macro MOUSE1 = hold W LSHIFT:0x80 WHEELUP\n"
      "macro NUMPADENTER = none\n"
      "macro NUMPADENTER bytes = 300:7\n"
      "trigger 0 = 1000ms on F1 F2 F3\n"
      "trigger 3 = 4294967295ms 0x02 MOUSE7:0x01 reserved:0x09\n");
  InputSettings s;
  // Fatal, because the copy below reads sizeof(s) bytes from the vector.
  ASSERT_EQ(bytes.size(), sizeof(s));
  std::memcpy(&s, bytes.data(), sizeof(s));
  EXPECT_EQ(s.version, 0x26);
  EXPECT_EQ(s.inputFeatures, 1);
  // Macros are indexed by slot: 0x3B is F1, 0x3C is F2 and 0x3D is F3. For a function macro the
  // parameter is the function's number, and ToggleZoom is 10.
  EXPECT_EQ(s.macros[0x3B].type, 14);
  EXPECT_EQ(s.macros[0x3B].parameter(), 10);
  EXPECT_EQ(s.macros[0x3C].parameter(), 13);
  EXPECT_EQ(s.macros[0x3D].type, 13);
  const Macro& text = s.macros[0x1E];
  EXPECT_EQ(text.type, 1);
  // For a console macro the parameter is the number of key events, here +A, -A, +RETURN and
  // LSHIFT:0x40.
  ASSERT_EQ(text.parameter(), 4);
  // A key pressed is stored as 0x80, a key released as 0, and KEY:value as the value itself.
  const uint8_t codes[] = {0x1E, 0x1E, 0x1C, 0x2A}, states[] = {0x80, 0, 0x80, 0x40};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(text.eventCodes()[i], codes[i]);
    EXPECT_EQ(text.eventStates()[i], states[i]);
  }
  // The mouse slots follow the 256 key codes, so MOUSE1 is 256 + 1.
  const Macro& hold = s.macros[257];
  EXPECT_EQ(hold.type, 10);
  // A hold macro has one body byte for each slot. W (0x11) without a value gets 1, LSHIFT (0x2A)
  // the 0x80 it was given, and WHEELUP is slot 264.
  EXPECT_EQ(hold.body[0x11], 1);
  EXPECT_EQ(hold.body[0x2A], 0x80);
  EXPECT_EQ(hold.body[264], 1);
  EXPECT_EQ(s.macros[0x9C].type, 0);
  // The offsets of a "bytes" line count from the type byte, which is 0, while body starts one byte
  // later: offset 300 is body[299]. The macro stays of type none, yet its leftover byte is kept so
  // that the file comes back whole.
  EXPECT_EQ(s.macros[0x9C].body[299], 7);
  EXPECT_EQ(s.triggers[0].interval, 1000u);
  EXPECT_EQ(s.triggers[0].enabled, 1);
  // In a trigger a slot without a value is stored as 0x80, unlike the 1 of a hold macro.
  // MOUSE7:0x01 below gives its value for that reason.
  EXPECT_EQ(s.triggers[0].slots[0x3B], 0x80);
  EXPECT_EQ(s.triggers[0].slots[0x3D], 0x80);
  EXPECT_EQ(s.triggers[3].interval, 0xFFFFFFFFu);
  // Besides on and off, the state can be written as a number, so a byte that is neither 0 nor 1
  // isn't lost.
  EXPECT_EQ(s.triggers[3].enabled, 2);
  EXPECT_EQ(s.triggers[3].slots[263], 1);
  EXPECT_EQ(s.triggers[3].reserved, 9);
  std::string back = ToText(SettingsFile::kInput, bytes);
  EXPECT_NE(back.find("\nmacro A = console +A -A +RETURN LSHIFT:0x40\n"), std::string::npos) << back;
  // One search over two lines also fixes their order, F1 before F2. Function 13 went in as a
  // number and comes back by name.
  EXPECT_NE(back.find("\nmacro F1 = function ToggleZoom\nmacro F2 = function RotateScreen\n"), std::string::npos);
  EXPECT_NE(back.find("\ntrigger 0 = 1000ms on F1 F2 F3\n"), std::string::npos);

  // The index is the key pressed and the value the key the game sees; 0 stands for a key that
  // isn't remapped. A and S are swapped here: byte 0x1E holds 0x1F and byte 0x1F holds 0x1E.
  std::vector<uint8_t> remap = Data("[Remap.data]\nA = S\nS = a\nbackspace = 0x54\n");
  std::vector<uint8_t> expected(256, 0);
  expected[0x1E] = 0x1F;
  expected[0x1F] = 0x1E;
  expected[0x0E] = 0x54;
  EXPECT_EQ(remap, expected);
  // backspace is accepted as a second name, but the text uses one name for each key, BACK. Code
  // 0x54 has no name and stays a number.
  EXPECT_NE(ToText(SettingsFile::kRemap, remap).find("\nBACK = 0x54\n"), std::string::npos);

  // After the version come silentSound, shareSoundObjects and useDirectSound8, a byte each. A mode
  // sets all three together, and the last case sets two of them singly and leaves the third at 0.
  EXPECT_EQ(Data("[DSound.data]\nmode = silent\n"), (std::vector<uint8_t>{0x26, 1, 0, 0}));
  EXPECT_EQ(Data("[DSound.data]\nmode = shared-ds8\n"), (std::vector<uint8_t>{0x26, 0, 1, 1}));
  EXPECT_EQ(Data("[dsound.data]\nsilentSound = 1\nuseDirectSound8 = 1\n"), (std::vector<uint8_t>{0x26, 1, 0, 1}));
}

TEST(VyrSettings, SlotNamesAreTheKeyNames) {
  EXPECT_EQ(vyrsettings::SlotName(0x01), "ESCAPE");
  EXPECT_EQ(vyrsettings::SlotName(0x29), "GRAVE");
  // A code without a name is written in hex, and SlotFromName has to read that form too, or the
  // loop below would fail.
  EXPECT_EQ(vyrsettings::SlotName(0x54), "0x54");
  EXPECT_EQ(vyrsettings::SlotName(256), "MOUSE0");
  EXPECT_EQ(vyrsettings::SlotName(265), "WHEELDOWN");
  // Holds only if no two slots share a name, so a new name must not repeat one in use.
  for (int slot = 0; slot < vyrsettings::kSlots; ++slot)
    EXPECT_EQ(vyrsettings::SlotFromName(vyrsettings::SlotName(slot)), slot) << slot;
  EXPECT_EQ(vyrsettings::SlotFromName("1"), 0x02);  // the digit key, not a number
  EXPECT_EQ(vyrsettings::SlotFromName("pgdn"), 0xD1);
  // 0x10A is 266, one past WHEELDOWN at 265, so it is no slot.
  EXPECT_EQ(vyrsettings::SlotFromName("0x10A"), -1);
  // Numbers need the 0x, since bare digits are key names: "1" is a key, "10" is neither.
  EXPECT_EQ(vyrsettings::SlotFromName("10"), -1);
}

TEST(VyrSettings, MistakesNameTheirLineAndWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case kCases[] = {
      {"", 1, "expected the settings file's name in brackets, such as [DX8.data]"},
      {"fogMode = 1\n", 1, "expected the settings file's name in brackets first, such as [DX8.data]"},
      {"# settings\n[Vyr.data]\n", 2,
       "unknown settings file [Vyr.data]; expected [DX8.data], [DInput.data], [Remap.data] or [DSound.data]"},
      {"[DX8.data\n", 1, "expected ']' at the end of the header"},
      {"[DX8.data]\n[DSound.data]\n", 2, "one settings file per text: [DX8.data] began on line 1"},
      {"[DX8.data]\nfogMode\n", 2, "expected 'name = value'"},
      {"[DX8.data]\n= 3\n", 2, "expected a name before '='"},
      {"[DX8.data]\nfog = 1\n", 2, "unknown field 'fog' of DX8.data"},
      {"[DX8.data]\nfogMode = 1\n\nfogmode = 2\n", 4, "fogMode is already set on line 2"},
      {"[DX8.data]\nfogMode = far\n", 2, "expected pixel, vertex, range or a number 0 to 255 for fogMode, not 'far'"},
      {"[DX8.data]\nsleepMilliseconds = 256\n", 2, "expected a number 0 to 255 for sleepMilliseconds, not '256'"},
      {"[DX8.data]\nlodBias = 128\n", 2, "expected -128 to 127 (or a byte 0x00 to 0xFF) for lodBias, not '128'"},
      {"[DX8.data]\nshowFps = 1 1\n", 2, "expected 0 or 1 (or another number 0 to 255) for showFps, not '1 1'"},
      {"[DInput.data]\nmacro F13X = press A\n", 2,
       "'F13X' is not a key or mouse slot name (such as A, F1, LSHIFT, MOUSE0 or 0x54)"},
      {"[DInput.data]\nmacro A = jump B\n", 2, "unknown macro kind 'jump'"},
      {"[DInput.data]\nmacro A = keys A\n", 2, "'A': a key event is +KEY (down), -KEY (up) or KEY:value"},
      {"[DInput.data]\nmacro A = keys +MOUSE0\n", 2, "MOUSE0 is not a key"},
      {"[DInput.data]\nmacro A = press B B\n", 2, "B is listed twice"},
      {"[DInput.data]\nmacro A = press B:0\n", 2, "expected a value 1 to 255 after 'B:'"},
      {"[DInput.data]\nmacro A = function Fly\n", 2,
       "expected one in-game function name (such as ToggleZoom) or number 0 to 42"},
      {"[DInput.data]\nmacro A = trigger-on\n", 2, "expected one trigger number 0 to 3"},
      {"[DInput.data]\nmacro A = release\nmacro A = hold\n", 3, "macro A is already set on line 2"},
      {"[DInput.data]\nmacro A = function 3\nmacro A bytes = 1:4\n", 3,
       "byte 1 of the macro on A is given by its macro line"},
      {"[DInput.data]\nmacro A bytes = 534:1\n", 2,
       "expected offset:value pairs, offsets 1 to 533 and values 0 to 255, not '534:1'"},
      {"[DInput.data]\ntrigger 4 = 10ms on\n", 2, "expected a trigger number 0 to 3, not '4'"},
      {"[DInput.data]\ntrigger 0 = 10 on\n", 2, "expected the interval first, such as 1000ms (0ms never fires)"},
      {"[DInput.data]\ntrigger 0 = 10ms maybe\n", 2, "expected on or off after the interval"},
      {"[DInput.data]\nreserved = 1 2\n", 2, "expected three numbers 0 to 255 for reserved"},
      {"[Remap.data]\nA = MOUSE0\n", 2, "expected the key the game sees after '=', such as S, not 'MOUSE0'"},
      {"[Remap.data]\nA B = S\n", 2, "expected a key name (such as A, F1, LSHIFT or 0x54) before '=', not 'A B'"},
      {"[Remap.data]\nA = S\nA = D\n", 3, "A is already remapped on line 2"},
      {"[DSound.data]\nmode = loud\n", 2,
       "expected one of forward, silent, shared, ds8, shared-ds8 for mode, not 'loud'"},
      {"[DSound.data]\nmode = silent\nsilentSound = 1\n", 3,
       "give either mode or the three fields silentSound, shareSoundObjects and useDirectSound8"},
  };
  // FromText reports a single error, unlike the assembler with its list, so each text here has one
  // mistake to find.
  for (const Case& c : kCases) {
    FromTextResult r = FromText(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    // Nothing that was read before the mistake is handed out.
    EXPECT_TRUE(r.bytes.empty()) << c.text;
    EXPECT_EQ(r.error.line, c.line) << c.text;
    // The full wording is compared, so a field, mode or range added to the parser may need its
    // message changed here.
    EXPECT_EQ(r.error.message, c.message) << c.text;
  }
}

TEST(VyrSettings, FilesAreTakenAsTheGameTakesThem) {
  using vyrsettings::Complete;
  // A short graphics file keeps the defaults for the rest; a long one is cut.
  vyrsettings::CompletedFile shortFile = Complete(SettingsFile::kGraphics, {0x26, 1, 1});
  ASSERT_TRUE(shortFile.ok);
  std::vector<uint8_t> expected = vyrsettings::Defaults(SettingsFile::kGraphics);
  expected[1] = 1;
  EXPECT_EQ(shortFile.bytes, expected);
  ASSERT_EQ(shortFile.notes.size(), 1u);
  EXPECT_EQ(shortFile.notes[0], "Vyr\\DX8.data has 3 of 53 bytes; the rest are shown as the game reads them (their defaults)");
  // One byte more than the input file holds, and an old version as well, to get both notes from
  // one call.
  std::vector<uint8_t> input(143141, 0);
  input[0] = 0x25;
  vyrsettings::CompletedFile old = Complete(SettingsFile::kInput, input);
  // An outdated version isn't an error: the bytes can still be shown, and a note says what the
  // game would do.
  ASSERT_TRUE(old.ok);
  EXPECT_EQ(old.bytes.size(), 143140u);
  // The note on the size comes before the one on the version.
  ASSERT_EQ(old.notes.size(), 2u);
  EXPECT_EQ(old.notes[0], "Vyr\\DInput.data has 143141 bytes; the game reads the first 143140");
  // Only the start of the note is compared. The line break in the game's message is shown as a
  // backslash and an n, which keeps the note on one line.
  EXPECT_EQ(old.notes[1].rfind("Vyr\\DInput.data has version 0x25, not 0x26: the game stops with \"Vyr\\dinput.data appears "
                               "to be out of date.\\nYou need",
                               0),
            0u)
      << old.notes[1];
  // An empty remap file is accepted, whereas an empty graphics file is refused below.
  EXPECT_TRUE(Complete(SettingsFile::kRemap, {}).ok);
  // The sound file has to be complete: where a short graphics file is filled up with defaults,
  // this one is an error.
  vyrsettings::CompletedFile sound = Complete(SettingsFile::kSound, {0x26, 0});
  EXPECT_FALSE(sound.ok);
  EXPECT_EQ(sound.error, "Vyr\\DSound.data has 2 of its 4 bytes; the game stops with \"Unable to read the whole of dsound.data\"");
  EXPECT_FALSE(Complete(SettingsFile::kGraphics, {}).ok);
  // Directories in front don't matter, nor does the case of the name. For a name that belongs to
  // no settings file the result is null, as the next line shows, so other callers must test it
  // before they use ->kind.
  EXPECT_EQ(vyrsettings::InfoFromPath("C:\\Games\\Duskvale\\Vyr\\dinput.DATA")->kind, SettingsFile::kInput);
  EXPECT_EQ(vyrsettings::InfoFromPath("Vyr/DX8.txt"), nullptr);
}

}  // namespace
