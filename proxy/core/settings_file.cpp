// Reads Vyr\DX8.data into the front of the settings record.
#include <cstdio>
#include <cstring>

#include "build_variant.h"
#include "core_messages.h"
#include "core_state.h"
#include "graphics_settings.h"
#include "graphics_settings_file.h"

namespace {

// "<code>" + middle + system text (at most 256 characters) + the advice, in 512 characters.
[[noreturn]] void FailWithSystemError(const char* middle) {
  // Taken first, because the calls below may replace the thread's last error.
  DWORD code = GetLastError();
  // Starts empty so that the message is still well formed when the system has no text for the
  // code.
  char systemText[257] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, systemText,
                 sizeof(systemText) - 1, nullptr);
  char text[512];
  std::snprintf(text, sizeof(text), "%lu%s%s%s", static_cast<unsigned long>(code), middle, systemText,
                msg::kSettingsRecreate);
  ShowFatalError(text);
}

}  // namespace

void ReadGraphicsSettings() {
  HANDLE file = CreateFileA("Vyr\\DX8.data", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE || file == nullptr) FailWithSystemError(msg::kSettingsOpenFailed);
  // Room for the record alone, so a longer file is cut at 53 bytes; a shorter one succeeds with a
  // smaller count in got.
  uint8_t bytes[kGraphicsSettingsFileSize];
  DWORD got = 0;
  if (!ReadFile(file, bytes, sizeof(bytes), &got, nullptr)) {
    // CloseHandle may change the last error, and FailWithSystemError reads it again, so the read's
    // own code is kept and put back.
    DWORD code = GetLastError();
    CloseHandle(file);
    SetLastError(code);
    FailWithSystemError(msg::kSettingsReadFailed);
  }
  CloseHandle(file);
  switch (DecodeGraphicsSettings(bytes, got, settings)) {
    case SettingsFileVerdict::kEmpty:
      // Ends the process, so control does not run on into the next case.
      ShowFatalError(msg::kSettingsEmpty);
    case SettingsFileVerdict::kOutOfDate: {
      char text[512];
      // Decoding has already stored the refused version; it is printed in hexadecimal, so 0x25
      // shows as 25.
      std::snprintf(text, sizeof(text), "%s%x", msg::kSettingsOutOfDate, settings.version);
      ShowFatalError(text);
    }
    case SettingsFileVerdict::kAccepted:
      break;
  }
  if (kReducedBuild) CheckReducedBuildFeatures();
}

void CheckReducedBuildFeatures() {
  if (const char* refusal = ReducedBuildRefusal(settings, kD3D9Build)) ShowFatalError(refusal);
}
