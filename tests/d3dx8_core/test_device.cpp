/*
 * Puts a Direct3D 8 device into a distinctive state and reads that state back, so tests can check
 * that drawing code restores what it found. Setting and reading walk the same two tables, so an
 * entry added to either is covered by both. Values are stored in table order, and snapshots
 * compare by position.
 */
#include "test_device.h"

#include <utility>

namespace d3dx8test {

namespace {

const std::pair<D3DRENDERSTATETYPE, DWORD> kCallerRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},          {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHABLENDENABLE, FALSE},      {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},     {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_CULLMODE, D3DCULL_CW},         {D3DRS_LIGHTING, TRUE},
    {D3DRS_FOGENABLE, TRUE},              {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
    {D3DRS_COLORWRITEENABLE, 0x7},
};

const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> kCallerStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_SELECTARG2},   {D3DTSS_COLORARG1, D3DTA_CURRENT},
    {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},   {D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC},
    {D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC}, {D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR},
};

}  // namespace

void SetCallerState(IDirect3DDevice8* device, IDirect3DBaseTexture8* texture) {
  for (const auto& s : kCallerRenderStates) device->SetRenderState(s.first, s.second);
  for (const auto& s : kCallerStageStates) device->SetTextureStageState(0, s.first, s.second);
  // The stage table applies to stage 0 only, so this one is set by hand and must be read by hand
  // in TakeSnapshot.
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  device->SetTexture(0, texture);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
}

StateSnapshot TakeSnapshot(IDirect3DDevice8* device) {
  StateSnapshot s;
  DWORD v = 0;
  for (const auto& r : kCallerRenderStates) {
    device->GetRenderState(r.first, &v);
    s.values.push_back(v);
  }
  for (const auto& t : kCallerStageStates) {
    device->GetTextureStageState(0, t.first, &v);
    s.values.push_back(v);
  }
  device->GetTextureStageState(1, D3DTSS_COLOROP, &v);
  s.values.push_back(v);
  device->GetTexture(0, &s.texture);
  // GetTexture added a reference. Dropping it means that a snapshot owns nothing, so its texture
  // pointer must not be dereferenced later.
  if (s.texture) s.texture->Release();  // only the identity is compared
  device->GetVertexShader(&s.vertexShader);
  return s;
}

}  // namespace d3dx8test
