// A device the game created becomes the device of the process: the proxy's own states and
// every resource it makes for the device's life.
#include "core/graphics_settings.h"
#include "core/trace.h"
#include "graphics/device_resources.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/lighting_fix.h"
#include "graphics/shader_chain.h"

namespace {

// The plug-in's entry points; its surface is made with the other frame resources.
void LoadSoftwareShaderPlugin(DeviceResources& r) {
  r.softwareShaderLibrary = LoadLibraryA(".\\SoftwareShader.dll");
  if (!r.softwareShaderLibrary) return;
  r.softwareShaderEntry = reinterpret_cast<SoftwareShaderFn>(GetProcAddress(r.softwareShaderLibrary, "Shader"));
  if (r.softwareShaderEntry) r.softwareShaderLoaded = true;
}

void CreateOverlayFontAndSprite(DeviceResources& r) {
  CreateTextFont(12, "arial", &r.overlayFont);
  D3DXCreateSprite(realDevice, &r.overlaySprite);
}

}  // namespace

void CreateDeviceResources(D3DDevice* device, const D3DPRESENT_PARAMETERS& pp, HWND focus) {
  // A device the game still holds keeps forwarding through its wrapper; what the proxy made
  // for it is made again for the new one.
  const bool another = realDevice != nullptr;
  if (another) ReleaseDeviceResources();
  DeviceResources& r = deviceResources;
  realDevice = device;
  RecordPresentation(pp, focus);
  Trace("device made%s: %ux%u, %s", another ? " again" : "", pp.BackBufferWidth, pp.BackBufferHeight,
        pp.Windowed ? "windowed" : "full screen");
  r.minAutoViewDistance = settings.minViewDistance * 100.0f;
  r.maxAutoViewDistance = settings.maxViewDistance * 100.0f;

  frame.zoom = settings.initialZoom;
  // A new device draws into its back buffer until the game sets another target, with every
  // light off.
  frame.renderingToBackBuffer = true;
  lights = LightState{};
  ApplyOwnedStates();

  if (settings.useVideoMemory) LoadSoftwareShaderPlugin(r);
  CreateFrameResources();
  if (settings.useVideoMemory) {
    LoadShaderChain();
  } else {
    Trace("useVideoMemory off: no shader chain");
    settings.softwareShader = 0;
    settings.aaColourFix = 0;
    settings.hardwareShader = 0;
  }

  CreateWholeStateBlock(&r.stateBlock);
  CreateOverlayFontAndSprite(r);

  status.fpsTimerStart = GetTickCount();
  ShowStatus(kStartupBanner);
}

void DeviceCreationRefused(HRESULT hr) { Trace("CreateDevice refused (0x%08lx)", static_cast<unsigned long>(hr)); }
void DeviceNotHooked() { Trace("hookDevice off: the game's device is left alone"); }
