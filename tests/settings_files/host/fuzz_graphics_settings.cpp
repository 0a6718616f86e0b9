// Vyr\DX8.data through its decoder: any length, any bytes. The file fills the front of the
// record and nothing past it; the run-time bytes after the 53 file bytes are never touched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/graphics_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GraphicsSettings record = DefaultGraphicsSettings();
  record.scriptLinkState = 0xA5;
  record.sceneIndex = 0x5A;
  record.zoomAnimating = 0xC3;
  const GraphicsSettings before = record;
  const SettingsFileVerdict verdict = DecodeGraphicsSettings(data, size, record);
  if (record.scriptLinkState != 0xA5 || record.sceneIndex != 0x5A || record.zoomAnimating != 0xC3) std::abort();
  const size_t copied = size < kGraphicsSettingsFileSize ? size : kGraphicsSettingsFileSize;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
  const uint8_t* kept = reinterpret_cast<const uint8_t*>(&before);
  if (std::memcmp(bytes, data, copied) != 0 ||
      std::memcmp(bytes + copied, kept + copied, kGraphicsSettingsFileSize - copied) != 0)
    std::abort();
  const SettingsFileVerdict expected = size == 0                       ? SettingsFileVerdict::kEmpty
                                       : data[0] == kSettingsVersion ? SettingsFileVerdict::kAccepted
                                                                     : SettingsFileVerdict::kOutOfDate;
  if (verdict != expected) std::abort();
  for (bool d3d9 : {false, true}) {
    const char* refusal = ReducedBuildRefusal(record, d3d9);
    if (refusal && !*refusal) std::abort();
  }
  return 0;
}
