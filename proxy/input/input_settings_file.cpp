/*
 * Loads the settings by reading at most one record's worth of bytes and handing them to the
 * decoder, which judges the version.
 */
#include "input/input_settings_file.h"

#include <windows.h>

#include "core/core_state.h"
#include "input/input_messages.h"
#include "input/input_settings.h"

namespace {
// At 143140 bytes, the image is kept off the stack.
uint8_t fileImage[kInputSettingsFileSize];
}  // namespace

void ReadInputSettingsFile() {
  HANDLE file = CreateFileA(msg::kInputSettingsFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) ShowFatalError(msg::kInputFileMissing);
  // Sequential reads whose counts do not matter: what a short file lacks stays zero.
  DWORD total = 0, got = 0;
  // At the end of a file ReadFile succeeds with a count of 0, which ends the loop.
  while (total < sizeof(fileImage) &&
         ReadFile(file, fileImage + total, sizeof(fileImage) - total, &got, nullptr) && got > 0) {
    total += got;
  }
  CloseHandle(file);
  if (!DecodeInputSettings(fileImage, total, inputSettings)) ShowFatalError(msg::kInputFileOutOfDate);
}
