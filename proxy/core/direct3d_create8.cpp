// The exported Direct3DCreate8: loads the system runtime, decides whether the caller is the
// game, runs the one-time start-up work and hands out the wrapped object.
#include "core/back_end.h"
#include "core/build_variant.h"
#include "core/core_messages.h"
#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "core/trace.h"
#include "scriptlink/script_link.h"

extern "C" IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion) {
  // Until a call gets as far as wrapping, each one starts from zeroed state. After that the state
  // must survive, since d3dCreatedOnce marks the next call as a re-creation.
  if (!core.d3dCreatedOnce) ResetProxyState();

  Trace("Direct3DCreate8(%u) in the %s build", sdkVersion, kBuildName);
  HMODULE system = LoadSystemLibrary("d3d8.dll");
  core.realCreate8 = reinterpret_cast<Direct3DCreate8Fn>(FindSystemExport(system, "Direct3DCreate8"));
  // A null module gives a null export, so this one test covers both a missing library and a
  // missing function.
  if (!core.realCreate8) {
    Trace("no Direct3DCreate8 in the system's d3d8.dll: no object");
    return nullptr;
  }

  HWND window = FindOwnGameWindow();
  if (!window) {
    Trace("this process owns no window \"%s\": the system's object, unwrapped", msg::kGameWindow);
    return core.realCreate8(sdkVersion);
  }
  core.gameWindow = window;

  // Copied before the flag is set below, so the first-time steps further down can still tell the
  // two cases apart.
  const bool recreation = core.d3dCreatedOnce;
  if (recreation) {
    Trace("a second Direct3D object: the device was lost and is made again");
    // The settings are not read again until later in this call, so this tests the value left by
    // the earlier creation.
    if (settings.crashOnLostDevice) ShowFatalError(msg::kLostDevice);
  } else if (!kReducedBuild) {
    CheckGameVersion();
    Trace("the game's build is supported");
  }

  // Runs on re-creation too, so a proxy switched off in the file since then yields the unwrapped
  // object.
  ReadGraphicsSettings();
  Trace("Vyr\\DX8.data read: version 0x%x, proxy %s", settings.version, settings.enabled ? "on" : "off");
  if (settings.enabled == 0) {
    Trace("the settings switch the proxy off: the system's object, unwrapped");
    return core.realCreate8(sdkVersion);
  }
  // Only a wrapped object makes a later creation a re-creation after a lost device.
  core.d3dCreatedOnce = true;

  if (!recreation) {
    if (!QueryPerformanceFrequency(&core.counterFrequency)) {
      core.counterFrequency.QuadPart = 0;
      Trace("no performance counter: frame timing is off");
    }
    if (!kReducedBuild) {
      Trace("script connection %u", settings.scriptConnection);
      SetUpScriptLink();
    }
  }
  // Outside the first-creation block, so marker textures switched on between creations still take
  // effect.
  if (!kReducedBuild && settings.markerTextures) {
    Trace("marker textures on: the game's file opening is hooked");
    InstallMarkerFileHook();
  }

  Trace("the game gets the wrapped Direct3D object");
  return WrapDirect3D(core.realCreate8, sdkVersion);
}
