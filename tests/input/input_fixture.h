#pragma once
// A keyboard and mouse poller over a private input state, with a controllable tick count
// and a recording in-game function table.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "input/input_settings.h"
#include "input/input_state.h"
#include "input/keyboard_poll.h"
#include "input/mouse_poll.h"

struct InputFixture {
  InputFixture() : settings(new InputSettings{}) { ResetInjectionState(state); }

  InputInjectionState state;
  std::unique_ptr<InputSettings> settings;  // 143 KB: not on the stack
  std::unique_ptr<MacroIndex> macros{new MacroIndex{}};
  uint32_t armedAt[kTriggerCount] = {};
  uint8_t keys[kKeyCount] = {};  // what the device reports
  uint8_t seen[kSlotCount] = {};  // the last poll's whole working buffer (the game reads 256)
  uint32_t now = 1000;
  InGameFunction functions[kInGameFunctionCount] = {};
  std::vector<std::string> deleted;

  static inline InputFixture* current;
  static void Delete(const char* path) { current->deleted.push_back(path); }

  // The macro table is indexed afresh for every poll: the tests edit it between polls.
  void Poll() {
    current = this;
    MacroEnvironment env{now, functions, &Delete};
    IndexMacros(*settings, *macros);
    KeyboardPoll(state, *settings, *macros, armedAt, env, keys, seen, kSlotCount);
  }
  bool Seen(int slot) const { return (seen[slot] & kPressed) != 0; }

  Macro& MacroAt(int slot) { return settings->macros[slot]; }
  // A slot-list macro (types 3 to 11) listing the given slots.
  void ListMacro(int slot, uint8_t type, std::initializer_list<int> listed) {
    Macro& m = MacroAt(slot);
    std::memset(&m, 0, sizeof(m));
    m.type = type;
    for (int j : listed) m.body[j] = 1;
  }
  void ParamMacro(int slot, uint8_t type, uint8_t parameter) {
    Macro& m = MacroAt(slot);
    std::memset(&m, 0, sizeof(m));
    m.type = type;
    m.body[0] = parameter;
  }
  // Types 1 and 2: events of (code, state).
  void EventMacro(int slot, uint8_t type, std::vector<std::pair<uint8_t, uint8_t>> events) {
    ParamMacro(slot, type, static_cast<uint8_t>(events.size()));
    Macro& m = MacroAt(slot);
    for (size_t i = 0; i < events.size(); ++i) {
      m.body[1 + i] = events[i].first;
      m.body[267 + i] = events[i].second;
    }
  }
};
