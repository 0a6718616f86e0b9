#pragma once
// Vyr\DInput.data byte for byte: four flags, one macro per input slot and four timed
// triggers. Pure data.
#include <cstddef>
#include <cstdint>

#include "input/input_slots.h"

constexpr uint8_t kInputSettingsVersion = 0x26;
constexpr int kTriggerCount = 4;

#pragma pack(push, 1)
// Bytes 1 onwards mean different things per type: the parameter, event codes and event
// data for the text types, or one flag per slot for the slot-list types.
struct Macro {
  uint8_t type;
  uint8_t body[533];

  uint8_t parameter() const { return body[0]; }
  const uint8_t* eventCodes() const { return body + 1; }     // file offset 2
  const uint8_t* eventStates() const { return body + 267; }  // file offset 268
  bool listsSlot(int slot) const { return body[slot] != 0; }  // file offset 1 + slot
};

struct TimedTrigger {
  uint32_t interval;  // milliseconds; 0 never fires
  uint8_t enabled;
  uint8_t slots[kSlotCount];  // ORed into the state when the trigger fires
  uint8_t reserved;
};

struct InputSettings {
  uint8_t version;
  uint8_t startupEscape;
  uint8_t blockGraveKey;
  uint8_t inputFeatures;
  uint8_t gestureSupport;
  uint8_t reserved[3];
  Macro macros[kSlotCount];
  TimedTrigger triggers[kTriggerCount];
};
#pragma pack(pop)

static_assert(sizeof(Macro) == 534, "macro record");
static_assert(sizeof(TimedTrigger) == 272, "trigger record");
static_assert(offsetof(InputSettings, triggers) == 142052, "trigger table offset");
constexpr size_t kInputSettingsFileSize = sizeof(InputSettings);
static_assert(kInputSettingsFileSize == 143140, "input settings file size");

// The record as read at start-up; the trigger enable flags and startupEscape change at run time.
extern InputSettings inputSettings;
// The tick at which each trigger was last armed (read from the file or fired).
extern uint32_t triggerArmedAt[kTriggerCount];

// Copies a file image into the record; bytes the file does not cover are zero. False when
// the game must refuse the file: empty, or of another version.
bool DecodeInputSettings(const uint8_t* data, size_t size, InputSettings& out);
