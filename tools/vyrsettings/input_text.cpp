// Vyr\DInput.data as text: the four flags, one line per macro, one line per timed trigger.
#include <cstring>
#include <map>
#include <memory>

#include "input/input_settings.h"
#include "settings_formats.h"
#include "slot_names.h"

namespace vyrsettings {
namespace {

// Converts the DInput.data record to editable text and back. InputToText writes the flags, then
// the macros through MacroLine and the timed triggers through TriggerLine; InputFromText sends
// each entry to ParseMacro or ParseTrigger, which read the same spellings. Values without a name
// are written as numbers, so unusual files survive the trip. Described is the rule both directions
// share: a nonzero macro byte it rejects goes to a separate "bytes" line, and a "bytes" line may
// not set one it accepts. Those lines are applied last, because Described depends on the finished
// macro record.
constexpr int kMacroSize = sizeof(Macro);
constexpr int kEventCodes = 2;   // record offsets of the text macros' event codes and data
// Codes and states are parallel arrays: event i has its code at 2 + i and its state at 268 + i.
// The count is one byte, so the last code sits at 2 + 254 = 256 at most, below the states.
constexpr int kEventStates = 268;

// The position is the type byte stored in the file, so reordering changes what existing files
// mean. The predicates below and the tests for type 14 depend on the same numbers.
const char* const kMacroKinds[] = {"none",          "console",     "keys",   "press-phase1", "pulse-phase1-on",
                                   "pulse-phase1-off", "press-phase0", "pulse-phase0-on", "pulse-phase0-off",
                                   "press",         "hold",        "release", "trigger-on",  "trigger-off",
                                   "function"};
constexpr int kKindCount = 15;

// The position is the number stored in byte 1 of a type 14 macro, so a new name belongs at the
// end, with the count 43 raised wherever it is used.
const char* const kFunctions[] = {
    "TakeScreenshot",        "ToggleFog",          "ToggleDither",         "CycleTextureFilter",
    "CycleMipFilter",        "CycleFogMode",       "CycleFillMode",        "ToggleShadeMode",
    "ToggleAntialiasing",    "CycleAnisotropy",    "ToggleZoom",           "ZoomIn",
    "ZoomOut",               "RotateScreen",       "ToggleStatusMessages", "ShowLastMessage",
    "ToggleHardwareShader",  "ToggleSoftwareShader", "ToggleSpecular",     "ToggleFpsCounter",
    "DecreaseFogDistance",   "IncreaseFogDistance", "ToggleGestures",      "CycleLightingFix",
    "DeleteQuickSave",       "DeleteAutoSave",     "ToggleAntialiasingColourFix", "IncreaseViewDistance",
    "DecreaseViewDistance",  "IncreaseAIDistance", "DecreaseAIDistance",   "DecreaseLodBias",
    "IncreaseLodBias",       "ToggleGameFlagPair", "ReapplyGameFloat",     "SetGameFloat",
    "CallGameRoutineA",      "StepCounterOutA",    "JumpCounterOutA",      "CallGameRoutineB",
    "StepCounterInB",        "JumpCounterInB",     "ToggleDistantLand",
};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 43, "one name per in-game function");

// These three tests sort the type byte by how the bytes after it are read. Type 0 and types above
// 14 match none of them, so their macro line carries the kind alone.
bool IsText(int type) { return type == 1 || type == 2; }
bool IsSlotList(int type) { return type >= 3 && type <= 11; }
bool HasParameter(int type) { return type >= 12 && type <= 14; }

// Whether byte `at` of a macro record is said by its macro line.
bool Described(const uint8_t* m, int at) {
  int type = m[0];
  if (at == 0) return true;
  if (IsText(type)) {
    int n = m[1];
    // The ranges follow the event count: with m[1] = 2, bytes 1, 2, 3, 268 and 269 are described,
    // and a nonzero byte 4 has to go on the "bytes" line.
    return at == 1 || (at >= kEventCodes && at < kEventCodes + n) || (at >= kEventStates && at < kEventStates + n);
  }
  // Slots missing from the line count as described too, since leaving a slot out says that its
  // byte is 0.
  if (IsSlotList(type)) return at >= 1 && at <= kSlotCount;
  if (HasParameter(type)) return at == 1;
  return false;
}

// Writes the short form only when the value equals `plain`, so the caller must pass the same
// `plain` that the parser uses: 1 for macro slots, kPressed for trigger slots.
std::string SlotValue(int slot, uint8_t value, uint8_t plain) {
  std::string name = SlotName(slot);
  return value == plain ? name : name + ":" + HexByte(value);
}

// Writes the value half of a macro line in the form ParseMacro accepts. A type without a name,
// such as 20, becomes "type 20", and its other nonzero bytes are left to the "bytes" line.
std::string MacroLine(const uint8_t* m) {
  int type = m[0];
  std::string line = type < kKindCount ? kMacroKinds[type] : "type " + std::to_string(type);
  if (IsText(type)) {
    for (int i = 0; i < m[1]; ++i) {
      uint8_t code = m[kEventCodes + i], state = m[kEventStates + i];
      std::string key = SlotName(code);
      // Only the pressed state and 0 have a sign; another state byte is written as KEY:value so
      // that it is kept exactly.
      line += state == kPressed ? " +" + key : state == 0 ? " -" + key : " " + key + ":" + HexByte(state);
    }
  } else if (IsSlotList(type)) {
    for (int slot = 0; slot < kSlotCount; ++slot)
      if (m[1 + slot]) line += " " + SlotValue(slot, m[1 + slot], 1);
  } else if (type == 14) {
    // Must come before the HasParameter case, which also matches type 14. A number of 43 or more
    // has no name and is written as digits, which also keeps the index inside the table.
    line += " " + (m[1] < 43 ? std::string(kFunctions[m[1]]) : std::to_string(m[1]));
  } else if (HasParameter(type)) {
    line += " " + std::to_string(m[1]);
  }
  return line;
}

// "slot" or "slot:value"; `plain` is the value a bare name stands for.
bool ParseSlotValue(const std::string& word, uint8_t plain, bool keysOnly, int& slot, uint8_t& value,
                    std::string& why) {
  size_t colon = word.rfind(':');
  std::string name = colon == std::string::npos ? word : word.substr(0, colon);
  slot = SlotFromName(name);
  if (slot < 0) {
    why = "'" + name + "' is not a key or mouse slot name (such as A, F1, LSHIFT, MOUSE0 or 0x54)";
    return false;
  }
  if (keysOnly && slot >= kKeys) {
    why = name + " is not a key";
    return false;
  }
  value = plain;
  if (colon != std::string::npos) {
    int64_t v = 0;
    // Zero is refused because in a slot array it means "not listed", and the checks for repeated
    // slots rely on listed values being nonzero. A key event with state 0 is written -KEY instead.
    if (!ParseNumber(word.substr(colon + 1), 1, 255, v)) {
      why = "expected a value 1 to 255 after '" + name + ":'";
      return false;
    }
    value = static_cast<uint8_t>(v);
  }
  return true;
}

// Clears the record and fills it from one macro line. On failure `why` holds the message and the
// record may be partly filled, so the caller has to give up on it.
bool ParseMacro(const Entry& e, uint8_t* m, std::string& why) {
  std::memset(m, 0, kMacroSize);
  if (e.value.empty()) {
    why = "expected a macro kind (keys, console, press, hold, release, trigger-on, function, ...)";
    return false;
  }
  size_t next = 1;
  int type = -1;
  for (int k = 0; k < kKindCount; ++k)
    if (SameName(e.value[0], kMacroKinds[k])) type = k;
  // "type" gives the kind by number, so "type 9 A" reads the same as "press A". The arguments then
  // start one word later, hence next = 2.
  if (SameName(e.value[0], "type")) {
    int64_t v = 0;
    if (e.value.size() < 2 || !ParseNumber(e.value[1], 0, 255, v)) {
      why = "expected a number 0 to 255 after 'type'";
      return false;
    }
    type = static_cast<int>(v);
    next = 2;
  }
  if (type < 0) {
    why = "unknown macro kind '" + e.value[0] + "'";
    return false;
  }
  m[0] = static_cast<uint8_t>(type);
  size_t args = e.value.size() - next;
  if (IsText(type)) {
    // The count is stored in one byte; a 256th event would wrap it to 0.
    if (args > 255) {
      why = "a macro holds at most 255 key events";
      return false;
    }
    m[1] = static_cast<uint8_t>(args);
    for (size_t i = 0; i < args; ++i) {
      const std::string& w = e.value[next + i];
      const char* shape = "': a key event is +KEY (down), -KEY (up) or KEY:value";
      uint8_t state = kPressed;
      int code = 0;
      if (w[0] == '+' || w[0] == '-') {
        // The sign already gives the state, so "+A:5" would state it twice and is refused.
        if (w.find(':') != std::string::npos) {
          why = "'" + w + shape;
          return false;
        }
        // The value returned for a bare name is a placeholder here; the next line replaces it with
        // the state the sign stands for.
        if (!ParseSlotValue(w.substr(1), 0, true, code, state, why)) return false;
        state = w[0] == '+' ? kPressed : 0;
      } else if (w.find(':') == std::string::npos) {
        why = "'" + w + shape;
        return false;
      } else if (!ParseSlotValue(w, 0, true, code, state, why)) {
        return false;
      }
      m[kEventCodes + i] = static_cast<uint8_t>(code);
      m[kEventStates + i] = state;
    }
  } else if (IsSlotList(type)) {
    for (size_t i = next; i < e.value.size(); ++i) {
      int slot = 0;
      uint8_t value = 0;
      if (!ParseSlotValue(e.value[i], 1, false, slot, value, why)) return false;
      // A listed slot has a nonzero byte and the record began as zeros, so a nonzero byte here
      // means a repeat.
      if (m[1 + slot]) {
        why = SlotName(slot) + " is listed twice";
        return false;
      }
      m[1 + slot] = value;
    }
  } else if (HasParameter(type)) {
    int64_t v = -1;
    if (args == 1 && type == 14) {
      for (int f = 0; f < 43; ++f)
        if (SameName(e.value[next], kFunctions[f])) v = f;
    }
    // A function name found above leaves v at 0 or more and skips the number parse. Numbers up to
    // 255 are accepted, so one that MacroLine wrote as digits reads back.
    if (args != 1 || (v < 0 && !ParseNumber(e.value[next], 0, 255, v))) {
      why = type == 14 ? "expected one in-game function name (such as ToggleZoom) or number 0 to 42"
                       : "expected one trigger number 0 to 3";
      return false;
    }
    m[1] = static_cast<uint8_t>(v);
  } else if (args) {
    why = "this macro kind takes nothing after it";
    return false;
  }
  return true;
}

// Writes the interval, the enabled state, the slots and a nonzero reserved byte, in the order
// ParseTrigger expects, as in "1000ms on A". An enabled byte other than 0 or 1 is written in hex
// rather than rounded to "on".
std::string TriggerLine(const TimedTrigger& t) {
  std::string line = std::to_string(t.interval) + "ms ";
  line += t.enabled == 1 ? "on" : t.enabled == 0 ? "off" : HexByte(t.enabled);
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (t.slots[slot]) line += " " + SlotValue(slot, t.slots[slot], kPressed);
  if (t.reserved) line += " reserved:" + HexByte(t.reserved);
  return line;
}

// Clears the trigger, then reads the interval and enabled state by position; slots and the
// reserved byte may follow in any order.
bool ParseTrigger(const Entry& e, TimedTrigger& t, std::string& why) {
  std::memset(&t, 0, sizeof(t));
  const auto& v = e.value;
  int64_t n = 0;
  // Three characters are the minimum, one digit plus "ms", and the size test also keeps size() - 2
  // from wrapping. "1000ms" leaves "1000" to parse, and the limit is what the 32-bit interval can
  // hold.
  if (v.empty() || v[0].size() < 3 || v[0].compare(v[0].size() - 2, 2, "ms") != 0 ||
      !ParseNumber(v[0].substr(0, v[0].size() - 2), 0, 0xFFFFFFFFll, n)) {
    why = "expected the interval first, such as 1000ms (0ms never fires)";
    return false;
  }
  t.interval = static_cast<uint32_t>(n);
  // For "on" and "off" the number parse is skipped and n still holds the interval, so the
  // assignment below tests the names again before it uses n.
  if (v.size() < 2 || !(SameName(v[1], "on") || SameName(v[1], "off") || ParseNumber(v[1], 0, 255, n))) {
    why = "expected on or off after the interval";
    return false;
  }
  t.enabled = SameName(v[1], "on") ? 1 : SameName(v[1], "off") ? 0 : static_cast<uint8_t>(n);
  for (size_t i = 2; i < v.size(); ++i) {
    // Tested before the slot parse, which would take "reserved" for a slot name. The prefix is 9
    // characters long, so substr(9) is the number.
    if (v[i].rfind("reserved:", 0) == 0) {
      if (!ParseNumber(v[i].substr(9), 0, 255, n)) {
        why = "expected a number 0 to 255 after 'reserved:'";
        return false;
      }
      t.reserved = static_cast<uint8_t>(n);
      continue;
    }
    int slot = 0;
    uint8_t value = 0;
    if (!ParseSlotValue(v[i], kPressed, false, slot, value, why)) return false;
    if (t.slots[slot]) {
      why = SlotName(slot) + " is listed twice";
      return false;
    }
    t.slots[slot] = value;
  }
  return true;
}

// In the order of the four flag bytes in the record, which are reached by index from
// startupEscape; kFlagMeanings has to keep the same order.
const char* const kFlags[] = {"startupEscape", "blockGraveKey", "inputFeatures", "gestureSupport"};
const char* const kFlagMeanings[] = {
    "1: the game sees Escape pressed on every second keyboard poll until its first buffered\n"
    "key read, which gets one Escape press; no macros run meanwhile.",
    "1: the game never sees the grave (console) key; macros on it still fire.",
    "1: the input extender is on: macros, timed triggers, key remapping, script input.\n"
    "0: the game gets the system's DirectInput and nothing below applies.",
    "1: mouse gestures."};

}  // namespace

// All zero apart from the version byte at offset 0: flags off, no macros, and triggers disabled
// with interval 0.
std::vector<uint8_t> InputDefaults() {
  std::vector<uint8_t> bytes(kInputSettingsFileSize, 0);
  bytes[0] = kInputSettingsVersion;
  return bytes;
}

std::string InputToText(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<InputSettings> record(new InputSettings);  // 143 KB: not on the stack
  InputSettings& s = *record;
  // Copies a whole InputSettings without checking the size, so `bytes` must hold at least that
  // many; the caller completes a short file first.
  std::memcpy(&s, bytes.data(), sizeof(s));
  TextWriter w;
  w.Raw(TextPreamble("DInput.data", "input settings: macros and timed triggers"));
  w.Blank();
  w.Comment("Format version: the game reads only 0x26.");
  w.Line("version", HexByte(s.version));
  // Indexing from the first flag requires the four flags to be adjacent single bytes.
  const uint8_t* flags = &s.startupEscape;
  for (int i = 0; i < 4; ++i) {
    w.Blank();
    w.Comment(kFlagMeanings[i]);
    w.Line(kFlags[i], std::to_string(flags[i]));
  }
  if (s.reserved[0] || s.reserved[1] || s.reserved[2]) {
    w.Blank();
    w.Comment("Three bytes the game reads and ignores.");
    w.Line("reserved", std::to_string(s.reserved[0]) + " " + std::to_string(s.reserved[1]) + " " +
                           std::to_string(s.reserved[2]));
  }
  w.Blank();
  w.Comment(
      "Macros, one per key or mouse slot that has one: macro <slot> = <kind> ...\n"
      "  keys +A -A +RETURN     queue key events (+ down, - up, KEY:value another state byte)\n"
      "  console +A -A          the same typed into the console: grave is pressed first and after\n"
      "  press A B              press the slots for this poll while the key is held\n"
      "  press-phase1 A         ... only on every other poll (press-phase0: the polls between)\n"
      "  hold A / release A     keep the slots pressed until released\n"
      "  pulse-phase1-on A      pulse the slots on alternate polls (-off stops; also phase0)\n"
      "  trigger-on 0           switch timed trigger 0 to 3 on (trigger-off: off)\n"
      "  function ZoomIn        run an in-game function by name or number 0 to 42\n"
      "Slots: DirectInput key names (A, F1, LSHIFT, NUMPADENTER, ...), 0x54 for a key without a\n"
      "name, MOUSE0 to MOUSE7, WHEELUP, WHEELDOWN; SLOT:value lists a slot with another byte.\n"
      "\"macro <slot> bytes = offset:value ...\" keeps record bytes the macro line does not say.\n"
      "In-game functions:");
  std::string names;
  for (int f = 0; f < 43; ++f) {
    std::string item = std::to_string(f) + " " + kFunctions[f];
    // Starts a new comment line before the list grows past about 88 characters; the separator is
    // not counted. Whatever is left is written after the loop.
    if (names.size() + item.size() > 88) {
      w.Comment("  " + names);
      names.clear();
    }
    names += (names.empty() ? "" : ", ") + item;
  }
  w.Comment("  " + names);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const uint8_t* m = reinterpret_cast<const uint8_t*>(&s.macros[slot]);
    std::string rest;
    bool any = m[0] != 0;
    for (int at = 1; at < kMacroSize; ++at) {
      // A record of type 0 can still hold nonzero bytes. It is then written as "none" plus a
      // "bytes" line instead of being dropped.
      if (m[at]) any = true;
      if (m[at] && !Described(m, at)) rest += " " + std::to_string(at) + ":" + HexByte(m[at]);
    }
    if (!any) continue;
    w.Line("macro " + SlotName(slot), MacroLine(m));
    if (!rest.empty()) w.Line("macro " + SlotName(slot) + " bytes", rest.substr(1));
  }
  w.Blank();
  w.Comment(
      "Timed triggers 0 to 3: trigger <n> = <interval>ms on|off <slots pressed when it fires>\n"
      "An enabled trigger with a nonzero interval presses its slots once per interval.");
  for (int t = 0; t < kTriggerCount; ++t) w.Line("trigger " + std::to_string(t), TriggerLine(s.triggers[t]));
  return w.text();
}

// Builds a fresh record from the entries and stops at the first error, with its line number.
// `bytes` is assigned only at the end, so a failed parse leaves it as it was.
bool InputFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error) {
  std::unique_ptr<InputSettings> record(new InputSettings);
  InputSettings& s = *record;
  // `new` leaves the record's bytes unset. Zeroing them and setting the version gives the
  // defaults, so a field the text leaves out keeps its default.
  std::memset(&s, 0, sizeof(s));
  s.version = kInputSettingsVersion;
  std::map<std::string, int> given;
  std::vector<const Entry*> rests;
  // Remembers the line that first set each item and refuses a second. Callers pass a normalized
  // name, so two spellings of one slot count as the same item.
  auto once = [&](const std::string& what, const Entry& e) {
    auto first = given.find(what);
    if (first != given.end()) {
      error = {e.line, what + " is already set on line " + std::to_string(first->second)};
      return false;
    }
    given[what] = e.line;
    return true;
  };
  for (const Entry& e : text.entries) {
    std::string why;
    const std::string& head = e.key[0];
    // A macro key with another number of words falls through to the last branch and is reported as
    // an unknown field.
    if (SameName(head, "macro") && (e.key.size() == 2 || (e.key.size() == 3 && SameName(e.key[2], "bytes")))) {
      int slot = SlotFromName(e.key[1]);
      if (slot < 0) {
        error = {e.line, "'" + e.key[1] + "' is not a key or mouse slot name (such as A, F1, LSHIFT, MOUSE0 or 0x54)"};
        return false;
      }
      if (!once("macro " + SlotName(slot) + (e.key.size() == 3 ? " bytes" : ""), e)) return false;
      if (e.key.size() == 3) {
        // Kept for later, since ParseMacro clears the record and would wipe these bytes if the
        // "bytes" line came first.
        rests.push_back(&e);
        continue;
      }
      if (!ParseMacro(e, reinterpret_cast<uint8_t*>(&s.macros[slot]), why)) {
        error = {e.line, why};
        return false;
      }
    } else if (SameName(head, "trigger") && e.key.size() == 2) {
      int64_t t = 0;
      if (!ParseNumber(e.key[1], 0, kTriggerCount - 1, t)) {
        error = {e.line, "expected a trigger number 0 to 3, not '" + e.key[1] + "'"};
        return false;
      }
      if (!once("trigger " + std::to_string(t), e)) return false;
      if (!ParseTrigger(e, s.triggers[t], why)) {
        error = {e.line, why};
        return false;
      }
    } else if (e.key.size() == 1 && (SameName(head, "version") || SameName(head, "reserved"))) {
      bool version = SameName(head, "version");
      if (!once(version ? "version" : "reserved", e)) return false;
      size_t count = version ? 1 : 3;
      int64_t v = 0;
      bool ok = e.value.size() == count;
      for (size_t i = 0; ok && i < count; ++i) {
        ok = ParseNumber(e.value[i], 0, 255, v);
        (version ? &s.version : s.reserved)[i] = static_cast<uint8_t>(v);
      }
      if (!ok) {
        error = {e.line, version ? "expected a number 0 to 255 for version" : "expected three numbers 0 to 255 for reserved"};
        return false;
      }
    } else {
      int flag = -1;
      for (int i = 0; i < 4; ++i)
        if (e.key.size() == 1 && SameName(head, kFlags[i])) flag = i;
      if (flag < 0) {
        error = {e.line, "unknown field '" + Join(e.key) + "' of DInput.data"};
        return false;
      }
      if (!once(kFlags[flag], e)) return false;
      int64_t v = 0;
      if (e.value.size() != 1 || !ParseNumber(e.value[0], 0, 255, v)) {
        error = {e.line, std::string("expected 0 or 1 (or another number 0 to 255) for ") + kFlags[flag]};
        return false;
      }
      (&s.startupEscape)[flag] = static_cast<uint8_t>(v);
    }
  }
  // Extra record bytes last: what a macro line describes is its own.
  for (const Entry* e : rests) {
    // Without a macro line the record is still all zero, type 0, so each offset from 1 up is open
    // to the "bytes" line.
    uint8_t* m = reinterpret_cast<uint8_t*>(&s.macros[SlotFromName(e->key[1])]);
    for (const std::string& w : e->value) {
      size_t colon = w.find(':');
      int64_t at = 0, v = 0;
      if (colon == std::string::npos || !ParseNumber(w.substr(0, colon), 1, kMacroSize - 1, at) ||
          !ParseNumber(w.substr(colon + 1), 0, 255, v)) {
        error = {e->line, "expected offset:value pairs, offsets 1 to 533 and values 0 to 255, not '" + w + "'"};
        return false;
      }
      if (Described(m, static_cast<int>(at))) {
        error = {e->line, "byte " + std::to_string(at) + " of the macro on " + SlotName(SlotFromName(e->key[1])) +
                              " is given by its macro line"};
        return false;
      }
      m[at] = static_cast<uint8_t>(v);
    }
  }
  // Zero-fills to the file size before the copy, so bytes past the record, if there are any, are
  // 0. The file size must not be smaller than the record.
  bytes.assign(kInputSettingsFileSize, 0);
  std::memcpy(bytes.data(), &s, sizeof(s));
  return true;
}

}  // namespace vyrsettings
