#include "input/timed_triggers.h"

void ArmTimedTriggers(const InputSettings&, uint32_t armedAt[kTriggerCount], uint32_t now) {
  for (int t = 0; t < kTriggerCount; ++t) armedAt[t] = now;
}

void RunTimedTriggers(const InputSettings& settings, uint32_t armedAt[kTriggerCount], uint8_t buffer[kSlotCount],
                      uint32_t now) {
  for (int t = 0; t < kTriggerCount; ++t) {
    const TimedTrigger& trigger = settings.triggers[t];
    if (!trigger.enabled || trigger.interval == 0) continue;
    // The time since arming, in unsigned arithmetic, is right for every interval up to the
    // full 32 bits and across the tick count's wrap after 49 days; a trigger whose interval
    // has just been reached waits for the next poll.
    if (now - armedAt[t] <= trigger.interval) continue;
    for (int k = 0; k < kSlotCount; ++k) buffer[k] |= trigger.slots[k];
    armedAt[t] = now;
  }
}
