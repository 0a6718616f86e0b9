// The private-data link between a real surface or texture and its wrapper, and the retired
// lists of wrappers whose real objects have died.
#include <new>

#include "d3d9/resource_wrappers.h"
#include "d3d9/retired_list.h"
#include "d3d9/translation_rules.h"

// {7C204FB1-9CAC-4B8D-BAED-7BF48BF63BB2}
const GUID kWrapperLink = {0x7C204FB1, 0x9CAC, 0x4B8D, {0xBA, 0xED, 0x7B, 0xF4, 0x8B, 0xF6, 0x3B, 0xB2}};

namespace {

d3d9rules::RetiredList<Surface8On9> retiredSurfaces;
d3d9rules::RetiredList<Texture8On9> retiredTextures;

void FreeSurface(Surface8On9* s) { delete s; }
void FreeTexture(Texture8On9* t) { delete t; }

template <class Wrapper, class Real>
void Link(Real* real, Wrapper* wrapper) {
  // The pointer value itself, four bytes, no flags: the runtime keeps no reference on it.
  real->SetPrivateData(kWrapperLink, &wrapper, sizeof(wrapper), 0);
}

}  // namespace

Surface8On9* WrapNewSurface(IDirect3DSurface9* real) {
  if (!real) return nullptr;
  Surface8On9* wrapper = new (std::nothrow) Surface8On9(real);
  if (!wrapper) {
    real->Release();
    return nullptr;
  }
  Link(real, wrapper);
  return wrapper;
}

Texture8On9* WrapNewTexture(IDirect3DTexture9* real) {
  if (!real) return nullptr;
  Texture8On9* wrapper = new (std::nothrow) Texture8On9(real);
  if (!wrapper) {
    real->Release();
    return nullptr;
  }
  Link(real, wrapper);
  return wrapper;
}

Surface8On9* WrapFoundSurface(IDirect3DSurface9* real) {
  if (!real) return nullptr;
  Surface8On9* linked = nullptr;
  DWORD size = sizeof(linked);
  if (SUCCEEDED(real->GetPrivateData(kWrapperLink, &linked, &size)) && size == sizeof(linked) && linked) {
    return linked;
  }
  return WrapNewSurface(real);
}

IDirect3DSurface9* RealSurface(d3d8::IDirect3DSurface8* surface) {
  return surface ? static_cast<Surface8On9*>(surface)->real : nullptr;
}

IDirect3DBaseTexture9* RealTexture(d3d8::IDirect3DBaseTexture8* texture) {
  // Every texture the game holds came from CreateTexture: cube and volume textures have no
  // Direct3D 9 form here.
  if (!texture) return nullptr;
  return static_cast<Texture8On9*>(static_cast<d3d8::IDirect3DTexture8*>(texture))->real;
}

void TranslateDescription(const D3DSURFACE_DESC& from, d3d8::D3DSURFACE_DESC* to) {
  to->Format = static_cast<d3d8::D3DFORMAT>(from.Format);
  to->Type = static_cast<d3d8::D3DRESOURCETYPE>(from.Type);
  to->Usage = from.Usage;
  to->Pool = static_cast<d3d8::D3DPOOL>(from.Pool);
  to->Size = d3d9rules::SurfaceByteSize(from.Format, from.Width, from.Height);
  to->MultiSampleType = static_cast<d3d8::D3DMULTISAMPLE_TYPE>(from.MultiSampleType);
  to->Width = from.Width;
  to->Height = from.Height;
}

void RetireSurface(Surface8On9* dead) {
  d3d9rules::Retire(retiredSurfaces, retiredTextures, dead, FreeSurface, FreeTexture);
}
void RetireTexture(Texture8On9* dead) {
  d3d9rules::Retire(retiredTextures, retiredSurfaces, dead, FreeTexture, FreeSurface);
}
size_t RetiredSurfaceCount() { return retiredSurfaces.count; }
size_t RetiredTextureCount() { return retiredTextures.count; }
