// ID3DXEffect: shaders on the device, validation, and applying passes between Begin and End.
#include <cstring>

#include "effect.h"

namespace d3dx8 {

namespace fx = d3dx8pure;
using fx::ParamType;
using fx::StateKind;
using fx::ValueType;

namespace {

// Direct3D takes float-valued states as the bit pattern in a DWORD: 1.0f becomes 0x3F800000.
DWORD FloatBits(float f) {
  DWORD d;
  std::memcpy(&d, &f, 4);
  return d;
}

// Takes r, g, b, a and gives 0xAARRGGBB, rounding to nearest: {1, 0.5, 0, 1} becomes 0xFFFF8000,
// as 0.5 * 255 + 0.5 is 128.
DWORD PackColour(const float* c) {
  auto channel = [](float v) -> DWORD {
    // Written as a negated comparison so that a NaN also gives 0 and does not reach the integer
    // conversion.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return DWORD(v * 255.0f + 0.5f);
  };
  return (channel(c[3]) << 24) | (channel(c[0]) << 16) | (channel(c[1]) << 8) | channel(c[2]);
}

void ToColourValue(const float v[4], D3DCOLORVALUE& c) { c = {v[0], v[1], v[2], v[3]}; }

// A light that was never set starts as Direct3D's default: a white directional light along +z.
D3DLIGHT8 DefaultLight() {
  D3DLIGHT8 l = {};
  l.Type = D3DLIGHT_DIRECTIONAL;
  l.Diffuse = {1, 1, 1, 0};
  l.Direction = {0, 0, 1};
  return l;
}

}  // namespace

// Handles and results run parallel to fx_.shaders. A failed creation is not reported here but kept
// in shaderResults_, where ValidateTechnique finds it, so techniques that do not use that shader
// remain usable.
void Effect::CreateShaders() {
  shaderHandles_.assign(fx_.shaders.size(), 0);
  shaderResults_.assign(fx_.shaders.size(), E_FAIL);
  for (size_t i = 0; i < fx_.shaders.size(); ++i) {
    const fx::EffectShader& s = fx_.shaders[i];
    // The token vectors hold uint32_t; DWORD has the same size and layout.
    const DWORD* function = reinterpret_cast<const DWORD*>(s.function.data());
    shaderResults_[i] =
        s.pixel ? device_->CreatePixelShader(function, &shaderHandles_[i])
                : device_->CreateVertexShader(reinterpret_cast<const DWORD*>(s.declaration.data()),
                                              function, &shaderHandles_[i], 0);
    if (FAILED(shaderResults_[i])) shaderHandles_[i] = 0;
  }
}

// The index must be in range; Validate checks it first. Shader results and versions are compared
// before the device is touched, then the passes are tried out on it.
HRESULT Effect::ValidateTechnique(int technique) {
  const fx::EffectTechnique& t = fx_.techniques[size_t(technique)];
  D3DCAPS8 caps = {};
  D3DDEVICE_CREATION_PARAMETERS cp = {};
  device_->GetDeviceCaps(&caps);
  device_->GetCreationParameters(&cp);
  // Software vertex processing runs every 1.x vertex shader whatever the hardware reports.
  bool softwareVertex = (cp.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
  for (const fx::EffectPass& pass : t.passes) {
    for (const fx::StateAssignment& a : pass.states) {
      if (a.shader < 0) continue;
      const fx::EffectShader& s = fx_.shaders[size_t(a.shader)];
      // Shader 1.1 becomes 0x0101. The caps carry a shader type tag in their high word, so they
      // are masked to the low 16 bits before comparing.
      DWORD version = DWORD(s.major << 8 | s.minor);
      if (FAILED(shaderResults_[size_t(a.shader)])) return shaderResults_[size_t(a.shader)];
      if (s.pixel && version > (caps.PixelShaderVersion & 0xFFFF)) return E_FAIL;
      if (!s.pixel && !softwareVertex && version > (caps.VertexShaderVersion & 0xFFFF))
        return E_FAIL;
    }
  }
  // Try each pass on the device, then put everything back.
  SavedState probe;
  // The capture has to precede the first ApplyPass. It goes into a local SavedState, not saved_,
  // so validating between Begin and End does not overwrite what End will restore.
  probe.Capture(device_, t, fx_);
  HRESULT result = D3D_OK;
  for (const fx::EffectPass& pass : t.passes) {
    ApplyPass(pass);
    DWORD passes = 0;
    HRESULT hr = device_->ValidateDevice(&passes);
    if (FAILED(hr)) {
      result = hr;
      // Leaves the loop instead of returning, so that Restore below still runs after a failed
      // pass.
      break;
    }
  }
  probe.Restore(device_);
  return result;
}

HRESULT Effect::Validate() {
  int t = CurrentTechnique();
  if (t < 0) return E_FAIL;
  return ValidateTechnique(t);
}

HRESULT Effect::Begin(UINT* passes, DWORD flags) {
  int t = CurrentTechnique();
  if (t < 0) return D3DERR_INVALIDCALL;
  // A second Begin closes the first one, so its saved state is not lost.
  if (begun_) End();
  // The capture must come after the End above, so that it sees the device as it was before the
  // earlier Begin, and before the caller's first Pass changes anything.
  if (!(flags & D3DXFX_DONOTSAVESTATE)) saved_.Capture(device_, fx_.techniques[size_t(t)], fx_);
  if (passes) *passes = UINT(fx_.techniques[size_t(t)].passes.size());
  begun_ = true;
  return D3D_OK;
}

HRESULT Effect::Pass(UINT pass) {
  // The technique is looked up anew, not remembered from Begin, and pass is checked against its
  // passes, counted from 0.
  int t = CurrentTechnique();
  if (t < 0 || pass >= fx_.techniques[size_t(t)].passes.size()) return D3DERR_INVALIDCALL;
  ApplyPass(fx_.techniques[size_t(t)].passes[pass]);
  return D3D_OK;
}

HRESULT Effect::End() {
  if (!begun_) return D3DERR_INVALIDCALL;
  saved_.Restore(device_);
  begun_ = false;
  return D3D_OK;
}

void Effect::ApplyPass(const fx::EffectPass& pass) {
  // Assignments run in their stored order, so a later one to the same state wins.
  for (const fx::StateAssignment& a : pass.states) ApplyState(a);
}

void Effect::ApplyState(const fx::StateAssignment& a) {
  const fx::StateInfo& s = *a.state;
  switch (s.kind) {
    case StateKind::Render:
      device_->SetRenderState(D3DRENDERSTATETYPE(s.id), DwordOf(a));
      break;
    case StateKind::Stage:
      device_->SetTextureStageState(a.index, D3DTEXTURESTAGESTATETYPE(s.id), DwordOf(a));
      break;
    case StateKind::Texture:
      // Without a parameter the stage is set to no texture.
      device_->SetTexture(a.index, a.param >= 0 ? textures_[size_t(a.param)] : nullptr);
      break;
    case StateKind::Transform: {
      D3DMATRIX m;
      const float* src = a.param >= 0 ? fx_.parameters[size_t(a.param)].floats : a.floats.data();
      // Copies 16 floats, so a literal matrix must hold all 16 values.
      std::memcpy(&m.m[0][0], src, sizeof m);
      // The index is added to the base id, so one id serves a numbered family: id 16 with index 2
      // gives 18, D3DTS_TEXTURE2.
      device_->SetTransform(D3DTRANSFORMSTATETYPE(s.id + a.index), &m);
      break;
    }
    case StateKind::LightEnable:
      device_->LightEnable(a.index, DwordOf(a) ? TRUE : FALSE);
      break;
    case StateKind::Light: {
      D3DLIGHT8 l;
      // An assignment changes one field, but SetLight takes the whole structure, so the current
      // light is read first and written back. Several assignments to one light thus add up.
      if (FAILED(device_->GetLight(a.index, &l))) l = DefaultLight();
      float v[4];
      VectorOf(a, v);
      switch (s.id) {
        case fx::kLightType: l.Type = D3DLIGHTTYPE(DwordOf(a)); break;
        case fx::kLightDiffuse: ToColourValue(v, l.Diffuse); break;
        case fx::kLightSpecular: ToColourValue(v, l.Specular); break;
        case fx::kLightAmbient: ToColourValue(v, l.Ambient); break;
        case fx::kLightPosition: l.Position = {v[0], v[1], v[2]}; break;
        case fx::kLightDirection: l.Direction = {v[0], v[1], v[2]}; break;
        case fx::kLightRange: l.Range = v[0]; break;
        case fx::kLightFalloff: l.Falloff = v[0]; break;
        case fx::kLightAttenuation0: l.Attenuation0 = v[0]; break;
        case fx::kLightAttenuation1: l.Attenuation1 = v[0]; break;
        case fx::kLightAttenuation2: l.Attenuation2 = v[0]; break;
        case fx::kLightTheta: l.Theta = v[0]; break;
        case fx::kLightPhi: l.Phi = v[0]; break;
      }
      device_->SetLight(a.index, &l);
      break;
    }
    case StateKind::Material: {
      D3DMATERIAL8 m = {};
      // Read, change one field and write back, as for lights, so the other material fields keep
      // their values.
      device_->GetMaterial(&m);
      float v[4];
      VectorOf(a, v);
      switch (s.id) {
        case fx::kMaterialDiffuse: ToColourValue(v, m.Diffuse); break;
        case fx::kMaterialAmbient: ToColourValue(v, m.Ambient); break;
        case fx::kMaterialSpecular: ToColourValue(v, m.Specular); break;
        case fx::kMaterialEmissive: ToColourValue(v, m.Emissive); break;
        case fx::kMaterialPower: m.Power = v[0]; break;
      }
      device_->SetMaterial(&m);
      break;
    }
    case StateKind::VertexShader:
      // Without a shader of its own the assignment passes a plain DWORD; for vertex shaders
      // Direct3D 8 accepts a vertex format code there.
      device_->SetVertexShader(a.shader >= 0 ? shaderHandles_[size_t(a.shader)] : DwordOf(a));
      break;
    case StateKind::PixelShader:
      device_->SetPixelShader(a.shader >= 0 ? shaderHandles_[size_t(a.shader)] : DwordOf(a));
      break;
    case StateKind::VertexConstant:
    case StateKind::PixelConstant: {
      // c refers to constantScratch_, which the next ConstantsOf call refills, so it must be used
      // up before then.
      const std::vector<float>& c = ConstantsOf(a);
      DWORD count = DWORD(c.size() / 4);
      if (s.kind == StateKind::VertexConstant)
        device_->SetVertexShaderConstant(a.index, c.data(), count);
      else
        device_->SetPixelShaderConstant(a.index, c.data(), count);
      break;
    }
  }
}

// A literal is already stored in the form the state wants. A parameter is converted here by the
// state's value type, since its own type may differ.
DWORD Effect::DwordOf(const fx::StateAssignment& a) const {
  if (a.param < 0) return a.dword;
  const fx::EffectParameter& p = fx_.parameters[size_t(a.param)];
  switch (a.state->type) {
    case ValueType::Float:
      // A DWORD parameter is converted by value before its bits are taken: 2 becomes 2.0f, then
      // 0x40000000.
      return p.type == ParamType::Float ? FloatBits(p.floats[0]) : FloatBits(float(p.dword));
    case ValueType::Color:
      return p.type == ParamType::Vector ? PackColour(p.floats) : p.dword;
    default:
      if (p.type == ParamType::Float) {
        float f = p.floats[0];
        // Converting a float outside the DWORD range is undefined in C++, so negatives, NaN and
        // values from 2^32 up give 0. In range the fraction is cut: 2.9 gives 2.
        return f > 0.0f && f < 4294967296.0f ? DWORD(f) : 0;
      }
      return p.dword;
  }
}

void Effect::VectorOf(const fx::StateAssignment& a, float out[4]) const {
  // Components the source does not supply stay 0: a scalar parameter fills x alone, and the
  // literal {1, 0.5} gives (1, 0.5, 0, 0).
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (a.param < 0) {
    for (size_t i = 0; i < a.floats.size() && i < 4; ++i) out[i] = a.floats[i];
    return;
  }
  const fx::EffectParameter& p = fx_.parameters[size_t(a.param)];
  if (p.type == ParamType::Dword) out[0] = float(p.dword);
  else if (p.type == ParamType::Float) out[0] = p.floats[0];
  else std::memcpy(out, p.floats, 4 * sizeof(float));
}

// Matrices are transposed into their registers: register n + i holds column i, so that
// `m4x4 oPos, v0, c0` (dp4 of v0 with each register) computes the row vector v0 times the
// matrix, as the fixed-function pipeline does with the same matrix.
const std::vector<float>& Effect::ConstantsOf(const fx::StateAssignment& a) const {
  uint32_t registers = fx::ConstantRegisterCount(a, fx_);
  std::vector<float>& out = constantScratch_;
  // Clears what the previous call left, so short literals and scalars are padded with zeros up to
  // whole registers.
  out.assign(registers * 4, 0.0f);
  if (a.param < 0) {
    for (size_t i = 0; i < out.size() && i < a.floats.size(); ++i) out[i] = a.floats[i];
    return out;
  }
  const fx::EffectParameter& p = fx_.parameters[size_t(a.param)];
  switch (p.type) {
    case ParamType::Matrix:
      // floats is stored row by row, so floats[12], row 3 of column 0, lands in out[3], the w of
      // the first register. With 3 registers the last column is left out.
      for (uint32_t col = 0; col < registers && col < 4; ++col)
        for (uint32_t row = 0; row < 4; ++row) out[col * 4 + row] = p.floats[row * 4 + col];
      break;
    case ParamType::Vector:
      // This case and the scalar ones below write into the first register without a test, so they
      // need ConstantRegisterCount to give at least 1.
      std::memcpy(out.data(), p.floats, 4 * sizeof(float));
      break;
    case ParamType::Float:
      out[0] = p.floats[0];
      break;
    case ParamType::Dword:
      out[0] = float(p.dword);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace d3dx8
