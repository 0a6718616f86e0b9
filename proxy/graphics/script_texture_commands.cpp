// Group t: script textures, and redrawing a texture with sprites and text between tb and te;
// the video preload v and the marker commands T, which work on the same tables.
#include <cmath>

#include "graphics/graphics_state.h"
#include "graphics/marker_texture.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_resources.h"
#include "graphics/video_textures.h"

namespace {

// A render-target copy of the texture being redrawn; none while canvasTexture is null.
struct Canvas {
  D3DTexture* canvasTexture;
  D3DSurface* canvasSurface;
  D3DTexture* canvasSource;
  D3DSurface* canvasSourceSurface;
  // Where the game was drawing when the canvas began, given back at its end.
  D3DSurface* savedTarget;
  D3DSurface* savedDepth;
  D3DXVECTOR2 drawOffset{0, 0};
  D3DXVECTOR2 drawScale{1, 1};
  D3DCOLOR drawColour = 0xFFFFFFFF;
};
Canvas canvas;

template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// A screen coordinate from a script's float: the nearest integer, kept to a range any
// rectangle can hold.
LONG Pixel(float v) {
  if (!(v == v)) return 0;
  if (v > 1.0e8f) return 100000000;
  if (v < -1.0e8f) return -100000000;
  return static_cast<LONG>(std::lround(v));
}

void BeginCanvas(const char* name) {
  Canvas& k = canvas;
  if (k.canvasTexture || !realDevice) return;
  const int slot = FindOrLoadTexture(name, kLoad);
  if (slot < 0) return;
  D3DTexture* source = scriptResources.textures[slot].texture;
  D3DSURFACE_DESC desc{};
  if (FAILED(source->GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_X8R8G8B8) return;
  if (FAILED(CreateDeviceTexture(desc.Width, desc.Height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                 &k.canvasTexture)) ||
      !k.canvasTexture) {
    k.canvasTexture = nullptr;
    return;
  }
  k.canvasTexture->GetSurfaceLevel(0, &k.canvasSurface);
  GetRenderTargetSurface(&k.savedTarget);
  realDevice->GetDepthStencilSurface(&k.savedDepth);
  SetRenderTargetAndDepth(k.canvasSurface, nullptr);
  k.canvasSource = source;
  source->AddRef();
  source->GetSurfaceLevel(0, &k.canvasSourceSurface);
  realDevice->BeginScene();
  k.drawScale = D3DXVECTOR2(1, 1);
  k.drawOffset = D3DXVECTOR2(0, 0);
  k.drawColour = 0xFFFFFFFF;
  if (k.canvasSourceSurface && k.canvasSurface) {
    CopyWholeSurface(k.canvasSourceSurface, k.canvasSurface);
  }
}

void EndCanvas() {
  Canvas& k = canvas;
  if (!k.canvasTexture) return;
  realDevice->EndScene();
  SetRenderTargetAndDepth(k.canvasSurface, deviceResources.depthStencil);
  if (k.canvasSurface && k.canvasSourceSurface) {
    CopyWholeSurface(k.canvasSurface, k.canvasSourceSurface);
  }
  // The game's next scenes draw where it drew before the canvas, not into the released copy.
  SetRenderTargetAndDepth(k.savedTarget, k.savedDepth);
  ReleaseOnce(k.savedTarget);
  ReleaseOnce(k.savedDepth);
  ReleaseOnce(k.canvasSurface);
  ReleaseOnce(k.canvasTexture);
  ReleaseOnce(k.canvasSourceSurface);
  ReleaseOnce(k.canvasSource);
}

void DrawCanvasTexture(const char* name) {
  const int slot = FindOrLoadTexture(name, kLoad);
  ID3DXSprite* sprite = deviceResources.overlaySprite;
  if (slot < 0 || !sprite) return;
  BeginSprites(sprite);
  DrawSprite(sprite, scriptResources.textures[slot].texture, canvas.drawScale, canvas.drawOffset, canvas.drawColour);
  sprite->End();
}

void DrawCanvasText(const char* text) {
  ID3DXFont* font = deviceResources.overlayFont;
  if (!font) return;
  RECT box;
  box.left = Pixel(canvas.drawOffset.x);
  box.top = Pixel(canvas.drawOffset.y);
  box.right = box.left + Pixel(canvas.drawScale.x);
  box.bottom = box.top + Pixel(canvas.drawScale.y);
  DrawFontText(font, text, &box, canvas.drawColour);
}

}  // namespace

void RunTextureCommand(const ScriptCommand& c) {
  const char* name = c.strings[0];
  switch (c.code) {
    case 'w':
      for (int i = 0; i < kTextureSlots; ++i) {
        if (scriptResources.textures[i].texture) FreeTexture(i);
      }
      break;
    case 'l': FindOrLoadTexture(name, kLoad); break;
    case 'f': FreeTexture(FindOrLoadTexture(name, kLookup)); break;
    case 'b': BeginCanvas(name); break;
    case 'e': EndCanvas(); break;
    case 'o': canvas.drawOffset = D3DXVECTOR2(c.floats[0], c.floats[1]); break;
    case 's': canvas.drawScale = D3DXVECTOR2(c.floats[0], c.floats[1]); break;
    case 'c': canvas.drawColour = c.u32; break;
    case 't': DrawCanvasTexture(name); break;
    case 'T': DrawCanvasText(name); break;
    default: break;
  }
}

void EndOpenCanvas() { EndCanvas(); }

// The builds without video read no mode (c.code is 0): the named texture is only loaded.
void RunVideoCommand(const ScriptCommand& c) {
  const int slot = FindOrLoadTexture(c.strings[0], kLoad);
  if (slot >= 0 && scriptResources.textures[slot].video) ControlVideo(scriptResources.textures[slot].video, c.code, c.u32);
}

void RunMarkerCommand(const ScriptCommand& c) {
  const int slot = FindMarkerSlot(c.strings[0]);
  if (slot < 0) return;
  MarkerSlot& s = scriptResources.markers[slot];
  // The flag and the slot's extra reference go together, so only a living marker changes.
  if (!s.marker) return;
  if (c.code == 'a' && !s.ownsResources) {
    s.ownsResources = true;
    s.marker->Release();
  } else if (c.code == 'd' && s.ownsResources) {
    s.ownsResources = false;
    s.marker->AddRef();
  }
}
