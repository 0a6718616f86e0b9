// Reset of the device of the process. The runtime refuses a Reset while anything of the
// default pool lives, so the proxy gives up its own such objects and the device objects of its
// font, sprite and effects first, and makes them again, of the new size, once the Reset
// succeeded. A refused Reset leaves them given up, so that the game's next Reset can succeed.
#include "core/graphics_settings.h"
#include "core/trace.h"
#include "distantland/distant_land.h"
#include "graphics/device_resources.h"
#include "graphics/graphics_state.h"
#include "graphics/hdr.h"
#include "graphics/interceptions.h"
#include "graphics/lighting_fix.h"
#include "graphics/shader_chain.h"

void BeforeDeviceReset() {
  DeviceResources& r = deviceResources;
  if (r.lost) return;
  if (r.overlayFont) r.overlayFont->OnLostDevice();
  if (r.overlaySprite) r.overlaySprite->OnLostDevice();
  ShaderChainLost();
  // Distant land loads itself again at its next draw.
  ReleaseDistantLand();
  ReleaseHdrSurfaces();
  ReleaseFrameResources();
  r.lost = true;
}

void AfterDeviceReset(const D3DPRESENT_PARAMETERS& pp) {
  RecordPresentation(pp, deviceResources.deviceWindow);
  Trace("device reset: %ux%u, %s", pp.BackBufferWidth, pp.BackBufferHeight, pp.Windowed ? "windowed" : "full screen");
  DeviceResources& r = deviceResources;
  CreateFrameResources();
  ShaderChainReset();
  if (r.overlayFont) r.overlayFont->OnResetDevice();
  if (r.overlaySprite) r.overlaySprite->OnResetDevice();
  r.lost = false;
  // Every state is back at its default, every light off.
  ApplyOwnedStates();
  lights = LightState{};
  frame.renderingToBackBuffer = true;
}

void DeviceResetRefused(HRESULT hr) { Trace("Reset refused (0x%08lx)", static_cast<unsigned long>(hr)); }
