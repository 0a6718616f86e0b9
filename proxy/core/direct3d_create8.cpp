// The exported Direct3DCreate8: loads the system runtime, decides whether the caller is the
// game, runs the one-time start-up work and hands out the wrapped object.
#include "core/back_end.h"
#include "core/build_variant.h"
#include "core/core_messages.h"
#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "scriptlink/script_link.h"

extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion) {
  if (!core.d3dCreatedOnce) ResetProxyState();

  HMODULE system = LoadSystemLibrary("d3d8.dll");
  core.realCreate8 = reinterpret_cast<Direct3DCreate8Fn>(FindSystemExport(system, "Direct3DCreate8"));
  if (!core.realCreate8) return nullptr;

  HWND window = FindOwnGameWindow();
  if (!window) return core.realCreate8(sdkVersion);
  core.gameWindow = window;

  const bool recreation = core.d3dCreatedOnce;
  if (recreation) {
    if (settings.crashOnLostDevice) ShowFatalError(msg::kLostDevice);
  } else if (!kReducedBuild) {
    CheckGameVersion();
  }

  ReadGraphicsSettings();
  if (settings.enabled == 0) return core.realCreate8(sdkVersion);
  // Only a wrapped object makes a later creation a re-creation after a lost device.
  core.d3dCreatedOnce = true;

  if (!recreation) {
    if (!QueryPerformanceFrequency(&core.counterFrequency)) core.counterFrequency.QuadPart = 0;
    if (!kReducedBuild) SetUpScriptLink();
  }
  if (!kReducedBuild && settings.markerTextures) InstallMarkerFileHook();

  return WrapDirect3D(core.realCreate8, sdkVersion);
}
