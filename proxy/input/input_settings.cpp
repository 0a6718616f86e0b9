/*
 * Decodes a settings file image; a short or over-long one passes as long as its version byte
 * matches.
 */
#include "input/input_settings.h"

#include <cstring>

InputSettings inputSettings;
uint32_t triggerArmedAt[kTriggerCount];

bool DecodeInputSettings(const uint8_t* data, size_t size, InputSettings& out) {
  std::memset(&out, 0, sizeof(out));
  if (size) std::memcpy(&out, data, size < sizeof(out) ? size : sizeof(out));
  return size > 0 && out.version == kInputSettingsVersion;
}
