// State operations: the interceptions of the Direct3D 8 builds (interceptions.h) and the split
// of Direct3D 8's texture-stage states into Direct3D 9 sampler and stage states.
#include "d3d9/device8on9.h"
#include "graphics/interceptions.h"
#include "d3d9/resource_wrappers.h"

// Passes the game's state changes on, either to an interception when Hooks() is true or straight
// to `real`. Arguments are first cast to their Direct3D 9 types, so both ways see the same values.
// In most cases the interception replaces the device call and its result is what the game gets.
// Texture-stage states differ: the interception may change the value, and the call then goes on to
// the device as a sampler or a stage state.
HRESULT STDMETHODCALLTYPE Device8On9::SetTransform(d3d8::D3DTRANSFORMSTATETYPE type, const d3d8::D3DMATRIX* m) {
  auto type9 = static_cast<D3DTRANSFORMSTATETYPE>(type);
  auto m9 = reinterpret_cast<const D3DMATRIX*>(m);
  return Hooks() ? InterceptSetTransform(type9, m9) : real->SetTransform(type9, m9);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetMaterial(const d3d8::D3DMATERIAL8* material) {
  auto m9 = reinterpret_cast<const D3DMATERIAL9*>(material);
  return Hooks() ? InterceptSetMaterial(m9) : real->SetMaterial(m9);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetLight(DWORD index, const d3d8::D3DLIGHT8* light) {
  auto l9 = reinterpret_cast<const D3DLIGHT9*>(light);
  return Hooks() ? InterceptSetLight(index, l9) : real->SetLight(index, l9);
}
HRESULT STDMETHODCALLTYPE Device8On9::LightEnable(DWORD index, WINBOOL enable) {
  return Hooks() ? InterceptLightEnable(index, enable) : real->LightEnable(index, enable);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetRenderState(d3d8::D3DRENDERSTATETYPE state, DWORD value) {
  auto state9 = static_cast<D3DRENDERSTATETYPE>(state);
  return Hooks() ? InterceptSetRenderState(state9, value) : real->SetRenderState(state9, value);
}
// The interception receives the game's wrapper as it is, while the device needs the real texture
// behind it.
HRESULT STDMETHODCALLTYPE Device8On9::SetTexture(DWORD stage, d3d8::IDirect3DBaseTexture8* texture) {
  if (Hooks()) return InterceptSetTexture(stage, texture);
  return real->SetTexture(stage, RealTexture(texture));
}

// Must split the state the same way as SetTextureStageState, or a value would be read from another
// place than it was written to. With hooks on, the value read is the one the interception chose.
HRESULT STDMETHODCALLTYPE Device8On9::GetTextureStageState(DWORD stage, d3d8::D3DTEXTURESTAGESTATETYPE type,
                                                           DWORD* value) {
  d3d9rules::StageStateTarget t = d3d9rules::SplitStageState(static_cast<uint32_t>(type));
  if (t.sampler) return real->GetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(t.type), value);
  return real->GetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(t.type), value);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetTextureStageState(DWORD stage, d3d8::D3DTEXTURESTAGESTATETYPE type,
                                                           DWORD value) {
  // This has to come before the split, because the interception is given the Direct3D 8 state
  // number.
  if (Hooks()) value = InterceptStageStateValue(stage, static_cast<DWORD>(type), value);
  // Direct3D 9 moved filtering and addressing to samplers and renumbered them: the magnification
  // filter is stage state 16 in Direct3D 8 but sampler state 5 in Direct3D 9. `t.sampler` picks
  // the call and `t.type` holds the number for it.
  d3d9rules::StageStateTarget t = d3d9rules::SplitStageState(static_cast<uint32_t>(type));
  if (t.sampler) return real->SetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(t.type), value);
  return real->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(t.type), value);
}
