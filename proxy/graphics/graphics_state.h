#pragma once
// Chief header of the graphics proxy: the one real device of the process and the resources
// created with it, the frame state and the status message facility.

#include <cstdint>

#include "graphics/device_calls.h"

// The one real device; forwarders, in-game functions and script commands call it directly.
extern D3DDevice* realDevice;

typedef void(WINAPI* SoftwareShaderFn)(DWORD pitch, void* bits);
typedef void(WINAPI* BackbufferDescFn)(DWORD width, DWORD height);

// Everything CreateDevice makes for the life of the device; released by the final Release
// of the DeviceProxy. A resource whose creation failed stays null.
struct DeviceResources {
  D3DSurface* backBuffer;
  D3DSurface* depthStencil;
  D3DSURFACE_DESC backBufferDesc;
  D3DTexture* thisframeTexture;
  D3DTexture* lastframeTexture;
  D3DTexture* lastpassTexture;
  D3DTexture* lastshaderTexture;
  D3DSurface* thisframe;
  D3DSurface* lastframe;
  D3DSurface* lastpass;
  D3DSurface* lastshader;
  D3DSurface* softwareShaderSurface;
  D3DVertexBuffer* fullscreenQuad;
  D3DStateBlock stateBlock;
  HMODULE softwareShaderLibrary;
  SoftwareShaderFn softwareShaderEntry;
  bool softwareShaderLoaded;
  float rcpres[4];  // 1/width, 1/height, 0, 1
  uint16_t backBufferWidth;
  uint16_t backBufferHeight;
  bool windowed;       // a windowed device's front buffer is the whole desktop
  HWND deviceWindow;   // the window the device presents into
  float minAutoViewDistance;
  float maxAutoViewDistance;
  ID3DXFont* overlayFont;
  ID3DXSprite* overlaySprite;
  // A Reset failed: the objects above that live in video memory are gone until one succeeds.
  bool lost;
  d3d8::D3DCAPS8 caps;  // the last HAL capabilities handed to the game
};
extern DeviceResources deviceResources;

// One vertex of the fullscreen quad: pretransformed position and six 2D texture sets (0x604).
struct QuadVertex {
  float x, y, z, rhw;
  float uv[6][2];
};
static_assert(sizeof(QuadVertex) == 64, "fullscreen quad vertex");
constexpr DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_TEX6;
void FillFullscreenQuad(QuadVertex out[4], float width, float height);

// Frame and camera state shared by the interceptions and the frame hook.
struct FrameState {
  // Camera.
  float zoom;  // pi / zoom is the zoomed vertical field of view
  bool zoomEnabled;
  float screenAngle;  // radians; rotationMatrix turns the view by it
  D3DXMATRIX rotationMatrix;
  D3DXMATRIX swayMatrix;
  D3DXMATRIX viewMatrix;  // last view and projection of the first world scene
  D3DXMATRIX projMatrix;
  bool specialView;  // the first scene's view had the game's non-world pattern
  D3DXVECTOR4 eyePos;  // read through CurrentEyePos(): a view may still be waiting to be worked out
  bool eyePosPending;  // viewMatrix is newer than eyePos
  D3DXVECTOR4 eyeVec;
  D3DXVECTOR4 sunVec, sunCol, sunAmb;  // light 6, the game's sun; sunVec read through CurrentSunVec()
  D3DVECTOR sunDirection;               // as the game set it, not yet normalised into sunVec
  bool sunVecPending;                   // sunDirection is newer than sunVec
  float fogMultiplier;
  float recordedFogStart, recordedFogEnd;  // the game's own values
  bool gameUsesPixelShaders;

  // Scenes. The limits of a frame come from the scene count of the frame before.
  bool renderingToBackBuffer;
  uint8_t overlaySceneIndex;
  uint8_t worldSceneLimit;
  uint8_t textureOverrideScene;
  uint8_t lastFrameSceneCount;
  bool bookkeepingPending;
  bool playerInInterior;
  bool distantLandDrawnThisFrame;

  // Timing and the animations the script link starts.
  float frameDelta;  // seconds between the last two timed frames
  LONGLONG lastCounter;
  bool viewDistanceAdjusting;
  bool fogAnimating;
  float fogRate;
  float zoomRate;  // zoomAnimating is settings byte 55
  bool rotationAnimating;
  float rotationRate;
  bool swayEnabled;
  bool swayAnimating;
  float swayAmplitude;
  float swayRate;
};
extern FrameState frame;

// Status messages (at most 99 characters, shown for 5000 ms) and the frame-rate counter.
struct StatusState {
  char statusText[100];
  DWORD statusExpiry;  // 0: nothing to show
  DWORD fpsTimerStart;
  DWORD frameCounter;
  float fps;
  char fpsText[10];
  RECT fpsRect;
  RECT statusRect;
  float textColour[4];  // r, g, b, a; clamped to 0..1 when packed
};
extern StatusState status;
void ShowStatus(const char* text);

constexpr const char* kStartupBanner = "Duskvale Graphics Extender (Vyr) version 3.0.3";

// Zeroes the graphics state and sets its documented defaults (part of ResetProxyState).
void ResetGraphicsState();
