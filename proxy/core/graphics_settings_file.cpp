/*
 * Fills the settings record from file bytes and judges whether it can be used.
 */
#include "graphics_settings_file.h"

#include <cstring>

#include "core_messages.h"

SettingsFileVerdict DecodeGraphicsSettings(const uint8_t* data, size_t size, GraphicsSettings& record) {
  if (size == 0) return SettingsFileVerdict::kEmpty;
  // The copy comes before the version check, so even a refused file changes the record; 10 bytes
  // replace fields 0 to 9 only.
  std::memcpy(&record, data, size < kGraphicsSettingsFileSize ? size : kGraphicsSettingsFileSize);
  return record.version == kSettingsVersion ? SettingsFileVerdict::kAccepted : SettingsFileVerdict::kOutOfDate;
}

const char* ReducedBuildRefusal(const GraphicsSettings& record, bool d3d9) {
  const uint8_t f = record.screenshotFormat;
  if (d3d9) {
    if (f != 0 && f != 1 && f != 4 && f != 5) return msg::kReducedScreenshotD3D9;
  } else {
    if (f != 0 && f != 4) return msg::kReducedScreenshotD3D8;
  }
  if (record.scriptConnection != 0) return msg::kReducedScriptConnection;
  return nullptr;
}
