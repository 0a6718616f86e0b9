#pragma once
// The ID3DXEffect object: a parsed effect bound to one device.
#include <string>
#include <vector>

#include "com_object.h"
#include "d3dx8effect.h"
#include "d3dx8pure/effect_model.h"
#include "effect_saved_state.h"

namespace d3dx8 {

class Effect final : public ComObject<ID3DXEffect, IID_ID3DXEffect> {
 public:
  Effect(IDirect3DDevice8* device, d3dx8pure::EffectDescription description);
  ~Effect();


  HRESULT STDMETHODCALLTYPE GetDevice(LPDIRECT3DDEVICE8* device) override;
  HRESULT STDMETHODCALLTYPE GetDesc(D3DXEFFECT_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE GetParameterDesc(LPCSTR name, D3DXPARAMETER_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE GetTechniqueDesc(LPCSTR name, D3DXTECHNIQUE_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE SetDword(LPCSTR name, DWORD value) override;
  HRESULT STDMETHODCALLTYPE GetDword(LPCSTR name, DWORD* value) override;
  HRESULT STDMETHODCALLTYPE SetFloat(LPCSTR name, FLOAT value) override;
  HRESULT STDMETHODCALLTYPE GetFloat(LPCSTR name, FLOAT* value) override;
  HRESULT STDMETHODCALLTYPE SetVector(LPCSTR name, const D3DXVECTOR4* value) override;
  HRESULT STDMETHODCALLTYPE GetVector(LPCSTR name, D3DXVECTOR4* value) override;
  HRESULT STDMETHODCALLTYPE SetMatrix(LPCSTR name, const D3DMATRIX* value) override;
  HRESULT STDMETHODCALLTYPE GetMatrix(LPCSTR name, D3DMATRIX* value) override;
  HRESULT STDMETHODCALLTYPE SetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8 value) override;
  HRESULT STDMETHODCALLTYPE GetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8* value) override;
  HRESULT STDMETHODCALLTYPE SetString(LPCSTR name, LPCSTR value) override;
  HRESULT STDMETHODCALLTYPE GetString(LPCSTR name, LPCSTR* value) override;
  HRESULT STDMETHODCALLTYPE IsParameterUsed(LPCSTR name) override;
  HRESULT STDMETHODCALLTYPE FindNextValidTechnique(LPCSTR technique,
                                                   D3DXTECHNIQUE_DESC* desc) override;
  HRESULT STDMETHODCALLTYPE SetTechnique(LPCSTR technique) override;
  HRESULT STDMETHODCALLTYPE GetTechnique(LPCSTR* technique) override;
  HRESULT STDMETHODCALLTYPE Validate() override;
  HRESULT STDMETHODCALLTYPE Begin(UINT* passes, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Pass(UINT pass) override;
  HRESULT STDMETHODCALLTYPE End() override;
  HRESULT STDMETHODCALLTYPE OnLostDevice() override;
  HRESULT STDMETHODCALLTYPE OnResetDevice() override;

 private:
  d3dx8pure::EffectParameter* Find(LPCSTR name, d3dx8pure::ParamType type);
  // The technique in use: the one set, else the first valid one, else the first one; -1 when
  // the effect has none.
  int CurrentTechnique();
  HRESULT ValidateTechnique(int technique);
  void CreateShaders();
  void ApplyPass(const d3dx8pure::EffectPass& pass);
  void ApplyState(const d3dx8pure::StateAssignment& a);
  DWORD DwordOf(const d3dx8pure::StateAssignment& a) const;
  // Vector-like values, four floats (x, y, z, w).
  void VectorOf(const d3dx8pure::StateAssignment& a, float out[4]) const;
  // Shader constant registers as they go to the device (matrix parameters transposed).
  // Fills constantScratch_ with the registers of a constant assignment (reused every Pass).
  const std::vector<float>& ConstantsOf(const d3dx8pure::StateAssignment& a) const;
  mutable std::vector<float> constantScratch_;

  IDirect3DDevice8* device_;
  d3dx8pure::EffectDescription fx_;
  std::vector<IDirect3DBaseTexture8*> textures_;  // per parameter, owned references
  std::vector<DWORD> shaderHandles_;              // per shader, 0 when not created
  std::vector<HRESULT> shaderResults_;
  int technique_ = -1;                            // set by SetTechnique
  int defaultTechnique_ = -2;                     // -2: not resolved yet
  bool begun_ = false;
  SavedState saved_;
};

}  // namespace d3dx8
