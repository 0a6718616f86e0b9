#pragma once
// Buffered reads: the queued events (and the startup Escape) are served to the game one at a
// time, ahead of the device's own buffer.
#include <cstdint>

#include "input/input_settings.h"
#include "input/input_state.h"

// Decides a GetDeviceData call with *inOut events asked for. Returns true when it was
// answered here: record holds the event and *inOut is 1. False: the device answers.
bool ServeBufferedRead(InputInjectionState& state, InputSettings& settings, uint32_t inOut, QueuedEvent& record);
