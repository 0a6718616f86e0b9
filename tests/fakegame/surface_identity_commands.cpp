// Whether the device hands the game one object per surface: the render target asked for twice,
// the back buffer while it is the target, a texture level asked for twice, and its description.
#include "game_device.h"
#include "scenario.h"

namespace fakegame {
namespace {

// targettwice: logs "targettwice same=<0|1> backbuffer=<0|1>".
void TargetTwice(const Args&) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  IDirect3DSurface8 *a = nullptr, *b = nullptr, *back = nullptr;
  d->GetRenderTarget(&a);
  d->GetRenderTarget(&b);
  d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back);
  Log("targettwice same=%d backbuffer=%d", a && a == b, a && a == back);
  for (IDirect3DSurface8* s : {a, b, back}) {
    if (s) s->Release();
  }
}
FAKEGAME_COMMAND("targettwice", TargetTwice);

// surfacelevel [w=256] [h=256] [format=DXT1 as a number]: a managed texture's level 0 asked for
// twice; logs "surfacelevel same=<0|1> size=<bytes> width=<w> container=<0|1>".
void SurfaceLevel(const Args& a) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  IDirect3DTexture8* texture = nullptr;
  HRESULT hr = d->CreateTexture(a.Key("w", 256), a.Key("h", 256), 1, 0,
                                static_cast<D3DFORMAT>(a.Key("format", D3DFMT_DXT1)), D3DPOOL_MANAGED, &texture);
  if (FAILED(hr) || !texture) {
    Log("surfacelevel hr=0x%08lx", hr);
    return;
  }
  IDirect3DSurface8 *s1 = nullptr, *s2 = nullptr;
  texture->GetSurfaceLevel(0, &s1);
  texture->GetSurfaceLevel(0, &s2);
  D3DSURFACE_DESC desc{};
  if (s1) s1->GetDesc(&desc);
  IDirect3DTexture8* container = nullptr;
  if (s1) s1->GetContainer(IID_IDirect3DTexture8, reinterpret_cast<void**>(&container));
  Log("surfacelevel same=%d size=%u width=%u container=%d", s1 && s1 == s2, desc.Size, desc.Width,
      container == texture);
  if (container) container->Release();
  if (s1) s1->Release();
  if (s2) s2->Release();
  texture->Release();
}
FAKEGAME_COMMAND("surfacelevel", SurfaceLevel);

}  // namespace
}  // namespace fakegame
