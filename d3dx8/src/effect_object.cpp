// ID3DXEffect: lifetime, parameters, descriptions and technique selection.
#include <cstring>

#include "effect.h"

// IID_ID3DXEffect itself comes from the platform's GUID library (dxguid), which every program
// that links the Direct3D interface ids already pulls in and which defines that name.

namespace d3dx8 {

namespace fx = d3dx8pure;
using fx::ParamType;

// Takes its own device reference for the effect's whole life. textures_ gets one null slot per
// parameter, whatever its type, so a parameter's index is also its texture index.
Effect::Effect(IDirect3DDevice8* device, fx::EffectDescription description)
    : device_(device), fx_(std::move(description)) {
  device_->AddRef();
  textures_.assign(fx_.parameters.size(), nullptr);
  CreateShaders();
}

Effect::~Effect() {
  // Drops the captured textures without writing any state back to the device.
  saved_.Discard();
  // shaderHandles_ runs parallel to fx_.shaders, whose pixel flag picks the matching delete call.
  // A zero handle has nothing to delete.
  for (size_t i = 0; i < shaderHandles_.size(); ++i) {
    if (!shaderHandles_[i]) continue;
    if (fx_.shaders[i].pixel) device_->DeletePixelShader(shaderHandles_[i]);
    else device_->DeleteVertexShader(shaderHandles_[i]);
  }
  for (IDirect3DBaseTexture8* t : textures_)
    if (t) t->Release();
  // Must come last: the shader deletions above still call through device_, and this may be its
  // final reference.
  device_->Release();
}

HRESULT Effect::GetDevice(LPDIRECT3DDEVICE8* device) {
  if (!device) return D3DERR_INVALIDCALL;
  // The caller receives its own reference and has to release it.
  device_->AddRef();
  *device = device_;
  return D3D_OK;
}

HRESULT Effect::GetDesc(D3DXEFFECT_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  desc->Parameters = UINT(fx_.parameters.size());
  desc->Techniques = UINT(fx_.techniques.size());
  return D3D_OK;
}

HRESULT Effect::GetParameterDesc(LPCSTR name, D3DXPARAMETER_DESC* desc) {
  if (!name || !desc) return D3DERR_INVALIDCALL;
  int i = fx_.FindParameter(name);
  if (i < 0) return D3DERR_INVALIDCALL;
  // Indexed by the numeric value of ParamType, so the entries must stay in that enum's order.
  static const D3DXPARAMETERTYPE kTypes[] = {D3DXPT_DWORD,  D3DXPT_FLOAT,   D3DXPT_VECTOR,
                                             D3DXPT_MATRIX, D3DXPT_TEXTURE, D3DXPT_STRING};
  // Points into the effect's own description, so the name must not be used after the effect is
  // destroyed.
  desc->Name = fx_.parameters[size_t(i)].name.c_str();
  desc->Index = "";
  desc->Type = kTypes[size_t(fx_.parameters[size_t(i)].type)];
  return D3D_OK;
}

HRESULT Effect::GetTechniqueDesc(LPCSTR name, D3DXTECHNIQUE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  // A null name asks for the current technique, which may run validation on the device the first
  // time.
  int i = name ? fx_.FindTechnique(name) : CurrentTechnique();
  if (i < 0) return D3DERR_INVALIDCALL;
  desc->Name = fx_.techniques[size_t(i)].name.c_str();
  desc->Index = "";
  desc->Passes = UINT(fx_.techniques[size_t(i)].passes.size());
  return D3D_OK;
}

// Shared lookup of the typed setters and getters. A null name, an unknown name and a type mismatch
// all give null, which callers report as D3DERR_INVALIDCALL. The type check matters because
// floats, vectors and matrices share the same floats array.
fx::EffectParameter* Effect::Find(LPCSTR name, ParamType type) {
  if (!name) return nullptr;
  int i = fx_.FindParameter(name);
  if (i < 0 || fx_.parameters[size_t(i)].type != type) return nullptr;
  return &fx_.parameters[size_t(i)];
}

HRESULT Effect::SetDword(LPCSTR name, DWORD value) {
  fx::EffectParameter* p = Find(name, ParamType::Dword);
  if (!p) return D3DERR_INVALIDCALL;
  p->dword = value;
  return D3D_OK;
}

HRESULT Effect::GetDword(LPCSTR name, DWORD* value) {
  fx::EffectParameter* p = Find(name, ParamType::Dword);
  if (!p || !value) return D3DERR_INVALIDCALL;
  *value = p->dword;
  return D3D_OK;
}

HRESULT Effect::SetFloat(LPCSTR name, FLOAT value) {
  fx::EffectParameter* p = Find(name, ParamType::Float);
  if (!p) return D3DERR_INVALIDCALL;
  p->floats[0] = value;
  return D3D_OK;
}

HRESULT Effect::GetFloat(LPCSTR name, FLOAT* value) {
  fx::EffectParameter* p = Find(name, ParamType::Float);
  if (!p || !value) return D3DERR_INVALIDCALL;
  *value = p->floats[0];
  return D3D_OK;
}

HRESULT Effect::SetVector(LPCSTR name, const D3DXVECTOR4* value) {
  fx::EffectParameter* p = Find(name, ParamType::Vector);
  if (!p || !value) return D3DERR_INVALIDCALL;
  p->floats[0] = value->x, p->floats[1] = value->y, p->floats[2] = value->z,
  p->floats[3] = value->w;
  return D3D_OK;
}

HRESULT Effect::GetVector(LPCSTR name, D3DXVECTOR4* value) {
  fx::EffectParameter* p = Find(name, ParamType::Vector);
  if (!p || !value) return D3DERR_INVALIDCALL;
  value->x = p->floats[0], value->y = p->floats[1], value->z = p->floats[2],
  value->w = p->floats[3];
  return D3D_OK;
}

HRESULT Effect::SetMatrix(LPCSTR name, const D3DMATRIX* value) {
  fx::EffectParameter* p = Find(name, ParamType::Matrix);
  if (!p || !value) return D3DERR_INVALIDCALL;
  // The byte count comes from the parameter's array, which therefore has to match the 16
  // contiguous floats of a D3DMATRIX.
  std::memcpy(p->floats, &value->m[0][0], sizeof p->floats);
  return D3D_OK;
}

HRESULT Effect::GetMatrix(LPCSTR name, D3DMATRIX* value) {
  fx::EffectParameter* p = Find(name, ParamType::Matrix);
  if (!p || !value) return D3DERR_INVALIDCALL;
  std::memcpy(&value->m[0][0], p->floats, sizeof p->floats);
  return D3D_OK;
}

HRESULT Effect::SetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8 value) {
  fx::EffectParameter* p = Find(name, ParamType::Texture);
  if (!p) return D3DERR_INVALIDCALL;
  // The pointer's distance from the start of the parameter array is the parameter's index: the
  // fourth parameter uses textures_[3].
  IDirect3DBaseTexture8*& slot = textures_[size_t(p - fx_.parameters.data())];
  // AddRef comes before Release so that setting the texture already held cannot destroy it in
  // between. A null value just empties the slot.
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
  return D3D_OK;
}

HRESULT Effect::GetTexture(LPCSTR name, LPDIRECT3DBASETEXTURE8* value) {
  fx::EffectParameter* p = Find(name, ParamType::Texture);
  if (!p || !value) return D3DERR_INVALIDCALL;
  *value = textures_[size_t(p - fx_.parameters.data())];
  // The caller owns this reference; an empty slot succeeds with a null texture.
  if (*value) (*value)->AddRef();
  return D3D_OK;
}

HRESULT Effect::SetString(LPCSTR name, LPCSTR value) {
  fx::EffectParameter* p = Find(name, ParamType::String);
  if (!p || !value) return D3DERR_INVALIDCALL;
  p->text = value;
  return D3D_OK;
}

// Hands out a pointer to the parameter's own storage rather than a copy. A later SetString on the
// same parameter can invalidate it.
HRESULT Effect::GetString(LPCSTR name, LPCSTR* value) {
  fx::EffectParameter* p = Find(name, ParamType::String);
  if (!p || !value) return D3DERR_INVALIDCALL;
  *value = p->text.c_str();
  return D3D_OK;
}

HRESULT Effect::IsParameterUsed(LPCSTR name) {
  if (!name) return D3DERR_INVALIDCALL;
  int p = fx_.FindParameter(name);
  if (p < 0) return D3DERR_INVALIDCALL;
  int t = CurrentTechnique();
  if (t < 0) return S_FALSE;
  const std::vector<bool>& used = fx_.techniques[size_t(t)].usesParameter;
  // S_FALSE is a success code, so callers must compare with S_OK; SUCCEEDED cannot tell used from
  // unused. An index beyond the usage table counts as unused.
  return size_t(p) < used.size() && used[size_t(p)] ? S_OK : S_FALSE;
}

// Searches forward from just after the named technique, or from the first when the name is null.
// With three techniques, passing the name of the one at index 0 tests 1, then 2. Passing each
// result back in walks all valid techniques until E_FAIL marks the end; desc may be null.
HRESULT Effect::FindNextValidTechnique(LPCSTR technique, D3DXTECHNIQUE_DESC* desc) {
  size_t start = 0;
  if (technique) {
    int i = fx_.FindTechnique(technique);
    if (i < 0) return D3DERR_INVALIDCALL;
    start = size_t(i) + 1;
  }
  for (size_t i = start; i < fx_.techniques.size(); ++i) {
    if (FAILED(ValidateTechnique(int(i)))) continue;
    if (desc) {
      desc->Name = fx_.techniques[i].name.c_str();
      desc->Index = "";
      desc->Passes = UINT(fx_.techniques[i].passes.size());
    }
    return D3D_OK;
  }
  return E_FAIL;
}

HRESULT Effect::SetTechnique(LPCSTR technique) {
  if (!technique) return D3DERR_INVALIDCALL;
  int i = fx_.FindTechnique(technique);
  if (i < 0) return D3DERR_INVALIDCALL;
  // Selection alone does not validate; an explicit choice overrides the default found by
  // CurrentTechnique.
  technique_ = i;
  return D3D_OK;
}

HRESULT Effect::GetTechnique(LPCSTR* technique) {
  if (!technique) return D3DERR_INVALIDCALL;
  int i = CurrentTechnique();
  if (i < 0) return D3DERR_INVALIDCALL;
  *technique = fx_.techniques[size_t(i)].name.c_str();
  return D3D_OK;
}

// Returns the explicitly selected technique, or else a default that is worked out once and cached.
// A defaultTechnique_ of -2 means not yet worked out, and -1 means the effect has no techniques.
int Effect::CurrentTechnique() {
  if (technique_ >= 0) return technique_;
  if (defaultTechnique_ == -2) {
    // Index 0 is the fallback when no technique validates. If 0 fails and 1 passes, the loop
    // replaces it with 1 and stops.
    defaultTechnique_ = fx_.techniques.empty() ? -1 : 0;
    for (size_t i = 0; i < fx_.techniques.size(); ++i) {
      if (SUCCEEDED(ValidateTechnique(int(i)))) {
        defaultTechnique_ = int(i);
        break;
      }
    }
  }
  return defaultTechnique_;
}

// Effects hold no default-pool resources: shaders and parameters survive a device reset.
HRESULT Effect::OnLostDevice() { return D3D_OK; }
HRESULT Effect::OnResetDevice() { return D3D_OK; }

}  // namespace d3dx8
