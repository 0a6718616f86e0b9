// Reads Vyr\DX8.data into the front of the settings record.
#include <cstdio>
#include <cstring>

#include "build_variant.h"
#include "core_messages.h"
#include "core_state.h"
#include "graphics_settings.h"

namespace {

// "<code>" + middle + system text (at most 256 characters) + the advice, in 512 characters.
[[noreturn]] void FailWithSystemError(const char* middle) {
  DWORD code = GetLastError();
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
  DWORD got = 0;
  if (!ReadFile(file, &settings, kGraphicsSettingsFileSize, &got, nullptr)) {
    DWORD code = GetLastError();
    CloseHandle(file);
    SetLastError(code);
    FailWithSystemError(msg::kSettingsReadFailed);
  }
  if (got == 0) {
    CloseHandle(file);
    ShowFatalError(msg::kSettingsEmpty);
  }
  CloseHandle(file);
  if (settings.version != kSettingsVersion) {
    char text[512];
    std::snprintf(text, sizeof(text), "%s%x", msg::kSettingsOutOfDate, settings.version);
    ShowFatalError(text);
  }
  if (kReducedBuild) CheckReducedBuildFeatures();
}

void CheckReducedBuildFeatures() {
  const uint8_t f = settings.screenshotFormat;
  if (kD3D9Build) {
    if (f != 0 && f != 1 && f != 4 && f != 5) ShowFatalError(msg::kReducedScreenshotD3D9);
  } else {
    if (f != 0 && f != 4) ShowFatalError(msg::kReducedScreenshotD3D8);
  }
  if (settings.scriptConnection != 0) ShowFatalError(msg::kReducedScriptConnection);
}
