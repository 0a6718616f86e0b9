// The settings program's five queries: which build this is, the adapter's display sizes and
// refresh rates, and the card's highest anisotropy and multisample count. Each opens the
// tool device and closes it again before it returns.
#include <cstdio>
#include <vector>

#include "core/build_variant.h"
#include "core/graphics_settings.h"
#include "tools/display_modes.h"
#include "tools/settings_query_texts.h"
#include "tools/tool_device.h"
#include "tools/tool_queries.h"

namespace {

uint32_t BuildNumber() { return (kD3D9Build ? 1u : 0u) + (kReducedBuild ? 2u : 0u); }

// Written only when there is something to write, so an older list stays in place otherwise.
void WriteList(const char* path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  FILE* f = std::fopen(path, "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

extern "C" uint32_t* WINAPI DadEDA_GetDLLVersion(uint32_t* out) {
  if (!out) return out;
  const uint32_t version[5] = {BuildNumber(), kSettingsVersion, 3, 0, 3};
  for (int i = 0; i < 5; ++i) out[i] = version[i];
  return out;
}

extern "C" void WINAPI DadEDA_GetResolutions(HWND window, UINT adapter, DWORD thirtyTwoBit) {
  if (CreateToolDevice(window) != 0) return;
  WriteList(querytext::kResolutionsFile, ResolutionsFile(ToolDisplayModes(adapter, (thirtyTwoBit & 0xFF) != 0)));
  ReleaseToolDevice();
}

extern "C" void WINAPI DadEDA_GetRefreshRates(HWND window, UINT adapter, UINT width, UINT height, DWORD thirtyTwoBit) {
  if (CreateToolDevice(window) != 0) return;
  WriteList(querytext::kRefreshRatesFile,
            RefreshRatesFile(ToolDisplayModes(adapter, (thirtyTwoBit & 0xFF) != 0), width, height));
  ReleaseToolDevice();
}

extern "C" BYTE WINAPI DadEDA_GetMaxAF(HWND window) {
  if (CreateToolDevice(window) != 0) return 0;
  uint32_t anisotropy = 0;
  const bool ok = ToolMaxAnisotropy(&anisotropy);
  ReleaseToolDevice();
  return ok ? static_cast<BYTE>(anisotropy) : 0;
}

extern "C" BYTE WINAPI DadEDA_GetMaxAA(HWND window) {
  if (CreateToolDevice(window) != 0) return 0;
  const uint8_t samples = HighestMultisample(ToolSupportsMultisample);
  ReleaseToolDevice();
  return samples;
}
