/*
 * Holds the settings record and builds its default values.
 */
#include "graphics_settings.h"

GraphicsSettings settings;

GraphicsSettings DefaultGraphicsSettings() {
  // Value-initialised, so a field not set below is 0, version included.
  GraphicsSettings s{};
  s.depthFormat = 77;       // D3DFMT_D24X8
  s.backBufferFormat = 22;  // D3DFMT_X8R8G8B8
  s.multithreadedDevice = 1;
  s.presentFlags = 1;       // D3DPRESENTFLAG_LOCKABLE_BACKBUFFER
  s.showFps = 1;
  s.showMessages = 1;
  s.hookDevice = 1;
  s.fogEnabled = 1;
  s.fillMode = 3;
  s.shadeMode = 2;
  s.magMinFilter = 2;
  s.mipFilter = 2;
  s.maxAnisotropy = 16;
  s.fogVertexMode = 3;
  s.rangeFog = 1;
  s.initialZoom = 2;
  s.hardwareShader = 1;
  // In hundreds of game units: 25 is 2500, and 72 below is 7200.
  s.minViewDistance = 25;
  s.maxViewDistance = 72;
  s.shaderVariables = 1;
  return s;
}
