#pragma once
// Timed triggers: each presses its set of slots once per interval, at most once per poll.
#include <cstdint>

#include "input/input_settings.h"

// Every trigger becomes due one interval from now.
void ArmTimedTriggers(const InputSettings& settings, uint32_t due[kTriggerCount], uint32_t now);
// ORs the slots of each due, enabled trigger into the buffer and reschedules it from now.
void RunTimedTriggers(const InputSettings& settings, uint32_t due[kTriggerCount], uint8_t buffer[kSlotCount],
                      uint32_t now);
