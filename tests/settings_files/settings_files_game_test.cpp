// Each settings file empty, short, of another version, random and oversized, read by the
// proxy in the game test double: the game either stops with the file's own message or goes
// on as the short or long file allows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/core_messages.h"
#include "input/input_messages.h"
#include "input/input_settings.h"
#include "sound/sound_messages.h"
#include "test_support/game_folder.h"

using dvtest::Bytes;
using dvtest::GameFolder;
using dvtest::GameRun;

namespace {

// The same bytes on every run, so a failure can be replayed.
Bytes Random(size_t size, uint32_t seed) {
  Bytes out(size);
  // The seed must not be 0: a xorshift generator started at 0 stays there and would give only zero
  // bytes. Each seed gives its own sequence, and a longer request begins with the same bytes as a
  // shorter one.
  uint32_t state = seed;
  for (uint8_t& b : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Bits 7 to 14 of the state become the byte; the cast drops the higher ones.
    b = static_cast<uint8_t>(state >> 7);
  }
  return out;
}

// The first argument is taken by value, so appending leaves the caller's vector as it was and
// `good` can be used again after it.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  std::string name;
  Bytes file;
  std::string fatal;  // "" when the game goes on
};

// Lower case without a leading zero or a 0x prefix: 0x05 gives "5" and 0x1E gives "1e". Both the
// expected out-of-date message and the key lists are compared with this form.
std::string Hex(uint8_t b) {
  char text[8];
  std::snprintf(text, sizeof(text), "%x", b);
  return text;
}

std::string Label(const Case& c) { return c.name + " (" + std::to_string(c.file.size()) + " bytes)"; }

TEST(SettingsFilesInTheGame, GraphicsSettings) {
  const Bytes good = dvtest::SettingsFileBytes(dvtest::EnabledSettings());
  Bytes old = good;
  // Only the first byte changes, so the refusal of this file can come from nothing but its
  // version.
  old[0] = 0x25;
  const Bytes random = Random(kGraphicsSettingsFileSize, 1);
  ASSERT_NE(random[0], kSettingsVersion) << "pick a seed whose first byte is not the version";
  const Case cases[] = {
      {"empty", {}, msg::kSettingsEmpty},
      {"short", dvtest::SettingsFileBytes(dvtest::EnabledSettings(), 10), ""},
      {"old version", old, std::string(msg::kSettingsOutOfDate) + "25"},
      {"random", random, std::string(msg::kSettingsOutOfDate) + Hex(random[0])},
      {"oversized", Concat(good, Random(4000, 2)), ""},
  };
  for (const Case& c : cases) {
    // The distance from the start of the array is the case's index, which gives each case a folder
    // name of its own.
    GameFolder game("settings_dx8_" + std::to_string(&c - cases));
    game.Write("Vyr\\DX8.data", c.file);
    GameRun run = game.Run("window\ncreate8\ndevice\nframes 3\nrelease\n");
    EXPECT_EQ(run.FatalText(), c.fatal) << Label(c);
    // A case that names a fatal text must also end with exit code -1; one that goes on must end
    // with 0.
    EXPECT_EQ(run.exitCode, c.fatal.empty() ? 0 : -1) << Label(c);
    if (c.fatal.empty()) {
      EXPECT_EQ(run.Find("create8 "), "wrapped") << Label(c);
      EXPECT_EQ(run.Find("frames 3 "), "present=0x00000000") << Label(c);
    }
  }
}

const char* kInputScenario = "window\ncreate8\ndevice\ndinput\nkeyboard\nmouse\npoll 10 sleep=20\nframes 2\n";

TEST(SettingsFilesInTheGame, InputSettings) {
  std::unique_ptr<InputSettings> s(new InputSettings{});
  // The record is written out as raw bytes below, so the whole of its memory is set to zero,
  // including any padding between fields.
  std::memset(s.get(), 0, sizeof(*s));
  s->version = kInputSettingsVersion;
  s->inputFeatures = 1;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s.get());
  // The file is the front of the record's memory, so kInputSettingsFileSize must not be larger
  // than the record.
  const Bytes good(p, p + kInputSettingsFileSize);
  Bytes old = good;
  old[0] = 0x25;
  const Bytes random = Random(kInputSettingsFileSize, 3);
  ASSERT_NE(random[0], kInputSettingsVersion);
  // Random tables the game runs: every trigger fires every few polls and presses random
  // slots, whose random macros run, in-game functions and text macros among them.
  Bytes tables = random;
  // With the version put right the random content gets past the version check. The same bytes with
  // their own first byte are the "random" case, which is refused.
  tables[0] = kInputSettingsVersion;
  tables[3] = 1;
  // The cast views the vector's own bytes as a record, so the changes to the triggers land in
  // `tables`. The vector must not be resized while `t` is in use.
  InputSettings* t = reinterpret_cast<InputSettings*>(tables.data());
  for (TimedTrigger& trigger : t->triggers) {
    // A non-negative interval ends up between 20 and 59; 95, for example, leaves 15 and becomes
    // 35.
    trigger.interval = 20 + trigger.interval % 40;
    trigger.enabled = 1;
  }
  const Case cases[] = {
      {"empty", {}, msg::kInputFileOutOfDate},
      {"short", Bytes(good.begin(), good.begin() + 8), ""},
      {"old version", old, msg::kInputFileOutOfDate},
      {"random", random, msg::kInputFileOutOfDate},
      {"random tables", tables, ""},
      {"oversized", Concat(good, Random(5000, 4)), ""},
  };
  for (const Case& c : cases) {
    GameFolder game("settings_dinput_" + std::to_string(&c - cases));
    // The graphics settings are the same in each case, so the cases differ only in DInput.data.
    game.WriteSettings(dvtest::EnabledSettings());
    game.Write("Vyr\\DInput.data", c.file);
    GameRun run = game.Run(kInputScenario);
    EXPECT_EQ(run.FatalText(), c.fatal) << Label(c);
    EXPECT_EQ(run.exitCode, c.fatal.empty() ? 0 : -1) << Label(c);
    if (c.fatal.empty()) {
      EXPECT_EQ(run.Find("keyboard "), "hr=0x00000000 wrapped") << Label(c);
      // All ten polls must be reported, which shows that the random tables did not stop the game
      // halfway.
      EXPECT_EQ(run.FindAll("poll ").size(), 10u) << Label(c);
      EXPECT_EQ(run.Find("frames 2 "), "present=0x00000000") << Label(c);
    }
  }
}

// The keys the game sees when the keyboard poll presses `pressed` behind the table: each
// target shows the highest physical key mapped to it.
std::string SeenKeys(const Bytes& file, const std::set<int>& pressed) {
  // A short file leaves zeros at the end of the table and a long one is cut at 256 bytes. A zero
  // entry means that the key keeps its own code.
  Bytes table(256, 0);
  std::memcpy(table.data(), file.data(), file.size() < 256 ? file.size() : 256);
  bool seen[256] = {};
  // The assignment also writes false, so a higher key that is not pressed clears a target which a
  // lower key had set. With 0x1E moved to 0x10 and keys 0x1E and 0x30 pressed, index 0x10 first
  // writes false to target 0x10, then index 0x1E writes true there. Nothing writes target 0x1E, so
  // the result is "10,30".
  for (int i = 0; i < 256; ++i) seen[table[i] ? table[i] : i] = pressed.count(i) > 0;
  std::string keys;
  for (int k = 0; k < 256; ++k) {
    // Codes are joined in rising order with commas, the form in which the poll lines are compared.
    if (seen[k]) keys += (keys.empty() ? "" : ",") + Hex(static_cast<uint8_t>(k));
  }
  return keys;
}

TEST(SettingsFilesInTheGame, RemapTable) {
  // The table has no version byte: every shape is a table, a short one completed with zeros.
  Bytes moveA(256, 0);
  moveA[0x1E] = 0x10;
  Bytes versionLike = moveA;
  versionLike[0] = 0x26;
  const Case cases[] = {
      {"empty", {}, ""},
      {"short", Bytes(moveA.begin(), moveA.begin() + 0x20), ""},
      {"version-like first byte", versionLike, ""},
      {"random", Random(256, 5), ""},
      {"oversized", Concat(moveA, Random(3000, 6)), ""},
  };
  for (const Case& c : cases) {
    GameFolder game("settings_remap_" + std::to_string(&c - cases));
    game.WriteSettings(dvtest::EnabledSettings());
    std::unique_ptr<InputSettings> s(new InputSettings{});
    std::memset(s.get(), 0, sizeof(*s));
    s->version = kInputSettingsVersion;
    s->inputFeatures = 1;
    // Trigger 0 presses slot 0x30 every 50 ms; slot 0x30's macro presses A.
    s->triggers[0].interval = 50;
    s->triggers[0].enabled = 1;
    s->triggers[0].slots[0x30] = 0x80;
    s->macros[0x30].type = 9;
    s->macros[0x30].body[0x1E] = 1;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(s.get());
    game.Write("Vyr\\DInput.data", Bytes(p, p + kInputSettingsFileSize));
    game.Write("Vyr\\Remap.data", c.file);
    GameRun run = game.Run("window\ndinput\nkeyboard\nmouse\npoll 10 sleep=20\n");
    EXPECT_EQ(run.exitCode, 0) << Label(c) << run.FatalText();
    // Slot 0x30 counts as pressed itself, next to the A (0x1E) from its macro. An empty table
    // therefore gives "1e,30".
    const std::string expected = SeenKeys(c.file, {0x1E, 0x30});
    int pressedPolls = 0;
    for (const std::string& line : run.FindAll("poll ")) {
      // Cuts out the text between the two markers; 5 is the length of "keys=". In "keys=10,30
      // mouse=" the second marker is at 10, so 10 - 0 - 5 gives the five characters "10,30". Both
      // markers must be in the line.
      const std::string keys = line.substr(line.find("keys=") + 5, line.find(" mouse=") - line.find("keys=") - 5);
      // A poll that sees no key is passed over, so the count below is needed to prove that the
      // trigger fired at all. It also means that a table whose expected list is empty cannot pass;
      // keep this in mind when changing the random seed.
      if (keys.empty()) continue;
      EXPECT_EQ(keys, expected) << Label(c);
      ++pressedPolls;
    }
    EXPECT_GE(pressedPolls, 1) << Label(c) << ": the trigger fired";
  }
}

TEST(SettingsFilesInTheGame, SoundSettings) {
  const Bytes random = Random(4, 7);
  // The case below expects the out-of-date message, which holds only while the seed's first byte
  // is not the version.
  ASSERT_NE(random[0], 0x26);
  const Case cases[] = {
      {"empty", {}, msg::kSoundFileOutOfDate},
      {"short", {0x26, 1}, msg::kSoundFileShort},
      {"old version", {0x25, 0, 0, 0}, msg::kSoundFileOutOfDate},
      {"random", random, msg::kSoundFileOutOfDate},
      {"random settings", Concat({0x26}, Random(3, 8)), ""},
      {"oversized", Concat({0x26, 0, 1, 1}, Random(2000, 9)), ""},
  };
  for (const Case& c : cases) {
    GameFolder game("settings_dsound_" + std::to_string(&c - cases));
    game.Write("Vyr\\DSound.data", c.file);
    GameRun run = game.Run("window\ndsound 8\nsoundbuffer\n");
    EXPECT_EQ(run.FatalText(), c.fatal) << Label(c);
    EXPECT_EQ(run.exitCode, c.fatal.empty() ? 0 : -1) << Label(c);
    if (c.fatal.empty()) {
      // "0x00000000" is ten characters long; whatever follows the result on the line is not
      // compared.
      EXPECT_EQ(run.Find("dsound8 hr=").substr(0, 10), "0x00000000") << Label(c);
      EXPECT_EQ(run.Find("soundbuffer hr=").substr(0, 10), "0x00000000") << Label(c);
    }
  }
}

}  // namespace
