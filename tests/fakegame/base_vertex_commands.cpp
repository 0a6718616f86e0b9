// An indexed draw whose indices count from a base vertex, as the game's meshes draw: the
// triangle at the base is green, every vertex before it red, so the pixel shows which one
// the device drew.
#include <vector>

#include "game_device.h"
#include "scenario.h"

namespace fakegame {
namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
};

// basevertex [base=100]: draws over (0,0)-(200,200) of the back buffer with indices 0, 1, 2 on
// SetIndices(buffer, base); logs "basevertex hr=<draw> base=<GetIndices>".
void BaseVertex(const Args& a) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  const UINT base = a.Key("base", 100);
  std::vector<ScreenVertex> vertices(base + 3);
  const ScreenVertex corners[3] = {{0, 0, 0.5f, 1, 0}, {400, 0, 0.5f, 1, 0}, {0, 400, 0.5f, 1, 0}};
  for (UINT i = 0; i < vertices.size(); ++i) {
    vertices[i] = corners[i % 3];
    vertices[i].colour = i >= base ? D3DCOLOR_XRGB(0, 255, 0) : D3DCOLOR_XRGB(255, 0, 0);
  }
  const DWORD fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  d->CreateVertexBuffer(static_cast<UINT>(vertices.size() * sizeof(ScreenVertex)), D3DUSAGE_WRITEONLY, fvf,
                        D3DPOOL_MANAGED, &vb);
  d->CreateIndexBuffer(3 * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
  if (!vb || !ib) {
    Log("basevertex buffers failed");
    return;
  }
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  for (UINT i = 0; i < vertices.size(); ++i) reinterpret_cast<ScreenVertex*>(data)[i] = vertices[i];
  vb->Unlock();
  ib->Lock(0, 0, &data, 0);
  const WORD indices[3] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) reinterpret_cast<WORD*>(data)[i] = indices[i];
  ib->Unlock();

  d->BeginScene();
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetTexture(0, nullptr);
  d->SetVertexShader(fvf);
  d->SetStreamSource(0, vb, sizeof(ScreenVertex));
  d->SetIndices(ib, base);
  HRESULT hr = d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1);
  d->EndScene();
  IDirect3DIndexBuffer8* boundIndices = nullptr;
  UINT boundBase = 0;
  d->GetIndices(&boundIndices, &boundBase);
  if (boundIndices) boundIndices->Release();
  d->SetStreamSource(0, nullptr, 0);
  d->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
  Log("basevertex hr=0x%08lx base=%u", hr, boundBase);
}
FAKEGAME_COMMAND("basevertex", BaseVertex);

}  // namespace
}  // namespace fakegame
