#include "input/timed_triggers.h"

void ArmTimedTriggers(const InputSettings& settings, uint32_t due[kTriggerCount], uint32_t now) {
  for (int t = 0; t < kTriggerCount; ++t) due[t] = now + settings.triggers[t].interval;
}

void RunTimedTriggers(const InputSettings& settings, uint32_t due[kTriggerCount], uint8_t buffer[kSlotCount],
                      uint32_t now) {
  for (int t = 0; t < kTriggerCount; ++t) {
    const TimedTrigger& trigger = settings.triggers[t];
    if (!trigger.enabled || trigger.interval == 0) continue;
    // Compared as a difference so the tick count wrapping after 49 days neither fires a
    // trigger on every poll nor stalls it until the next wrap; equal to now still waits.
    if (static_cast<int32_t>(now - due[t]) <= 0) continue;
    for (int k = 0; k < kSlotCount; ++k) buffer[k] |= trigger.slots[k];
    due[t] = now + trigger.interval;
  }
}
