#pragma once
// Timed triggers: each presses its set of slots once per interval, at most once per poll.
#include <cstdint>

#include "input/input_settings.h"

// Every trigger's interval starts now.
void ArmTimedTriggers(const InputSettings& settings, uint32_t armedAt[kTriggerCount], uint32_t now);
// ORs the slots of each enabled trigger whose interval has passed into the buffer and arms it
// again from now.
void RunTimedTriggers(const InputSettings& settings, uint32_t armedAt[kTriggerCount], uint8_t buffer[kSlotCount],
                      uint32_t now);
