/*
 * Saves the device state that a technique's passes would overwrite and writes it back later.
 * Capture walks each assignment of each pass, reads the device's present value and files it in a
 * list per kind of state; Restore replays those lists and then empties them through Discard.
 * Capture has to run before the first pass is applied, or it would record the effect's own values.
 */
#include "effect_saved_state.h"

#include <algorithm>

namespace d3dx8 {

namespace fx = d3dx8pure;

void SavedState::Capture(IDirect3DDevice8* device, const fx::EffectTechnique& technique,
                         const fx::EffectDescription& description) {
  // Releases textures still held from a capture that was never restored.
  Discard();
  active_ = true;
  auto seenRender = [&](DWORD k) {
    return std::any_of(render_.begin(), render_.end(), [&](const Pair& p) { return p.key == k; });
  };
  for (const fx::EffectPass& pass : technique.passes) {
    for (const fx::StateAssignment& a : pass.states) {
      const fx::StateInfo& s = *a.state;
      switch (s.kind) {
        case fx::StateKind::Render:
          // One entry per state is enough, because nothing is written during the walk: two passes
          // setting the same render state would read the same value twice.
          if (!seenRender(s.id)) {
            DWORD v = 0;
            device->GetRenderState(D3DRENDERSTATETYPE(s.id), &v);
            render_.push_back({s.id, v});
          }
          break;
        case fx::StateKind::Stage:
          if (std::none_of(stages_.begin(), stages_.end(), [&](const Stage& st) {
                return st.stage == a.index && st.type == s.id;
              })) {
            DWORD v = 0;
            device->GetTextureStageState(a.index, D3DTEXTURESTAGESTATETYPE(s.id), &v);
            stages_.push_back({a.index, s.id, v});
          }
          break;
        case fx::StateKind::Texture:
          if (std::none_of(textures_.begin(), textures_.end(),
                           [&](const Texture& t) { return t.stage == a.index; })) {
            IDirect3DBaseTexture8* t = nullptr;
            // GetTexture adds a reference, which keeps the texture alive until Discard releases
            // it, even if the application lets go of it meanwhile.
            device->GetTexture(a.index, &t);
            textures_.push_back({a.index, t});
          }
          break;
        case fx::StateKind::Transform: {
          // The index is added to the base type, so base 256 with index 2 gives 258, the third
          // world matrix.
          D3DTRANSFORMSTATETYPE type = D3DTRANSFORMSTATETYPE(s.id + a.index);
          if (std::none_of(transforms_.begin(), transforms_.end(),
                           [&](const Transform& t) { return t.type == type; })) {
            Transform t = {type, {}};
            device->GetTransform(type, &t.matrix);
            transforms_.push_back(t);
          }
          break;
        }
        // Both kinds share one entry, since a light's properties and its enable flag are saved
        // together.
        case fx::StateKind::Light:
        case fx::StateKind::LightEnable:
          if (std::none_of(lights_.begin(), lights_.end(),
                           [&](const Light& l) { return l.index == a.index; })) {
            Light l = {a.index, false, {}, FALSE};
            l.defined = SUCCEEDED(device->GetLight(a.index, &l.light));
            if (l.defined) device->GetLightEnable(a.index, &l.enabled);
            lights_.push_back(l);
          }
          break;
        case fx::StateKind::Material:
          if (!haveMaterial_) haveMaterial_ = SUCCEEDED(device->GetMaterial(&material_));
          break;
        case fx::StateKind::VertexShader:
          if (!haveVertexShader_)
            haveVertexShader_ = SUCCEEDED(device->GetVertexShader(&vertexShader_));
          break;
        case fx::StateKind::PixelShader:
          if (!havePixelShader_) havePixelShader_ = SUCCEEDED(device->GetPixelShader(&pixelShader_));
          break;
        case fx::StateKind::VertexConstant:
        case fx::StateKind::PixelConstant: {
          bool vertex = s.kind == fx::StateKind::VertexConstant;
          // Each register holds four floats. A first range of 3 registers takes floats 0 to 11 and
          // the next starts at offset 12. Offsets are stored instead of pointers because resize
          // may move the block.
          Constants c = {a.index, fx::ConstantRegisterCount(a, description), constantData_.size()};
          constantData_.resize(c.offset + c.count * 4);
          float* data = constantData_.data() + c.offset;
          HRESULT hr = vertex ? device->GetVertexShaderConstant(c.first, data, c.count)
                              : device->GetPixelShaderConstant(c.first, data, c.count);
          if (SUCCEEDED(hr)) {
            (vertex ? vertexConstants_ : pixelConstants_).push_back(c);
          } else {
            // Gives back the space of a failed read; with no entry recorded, Restore leaves those
            // registers alone.
            constantData_.resize(c.offset);
          }
          break;
        }
      }
    }
  }
}

// Does nothing without a capture, so a second call in a row is harmless.
void SavedState::Restore(IDirect3DDevice8* device) {
  if (!active_) return;
  for (const Pair& p : render_) device->SetRenderState(D3DRENDERSTATETYPE(p.key), p.value);
  for (const Stage& s : stages_)
    device->SetTextureStageState(s.stage, D3DTEXTURESTAGESTATETYPE(s.type), s.value);
  for (const Texture& t : textures_) device->SetTexture(t.stage, t.texture);
  for (const Transform& t : transforms_) device->SetTransform(t.type, &t.matrix);
  for (const Light& l : lights_) {
    if (l.defined) device->SetLight(l.index, &l.light);
    // A light that did not exist at capture has no earlier properties to write back, so it is only
    // switched off.
    device->LightEnable(l.index, l.defined ? l.enabled : FALSE);
  }
  if (haveMaterial_) device->SetMaterial(&material_);
  // Constants before shaders: they do not depend on the bound shader in Direct3D 8.
  for (const Constants& c : vertexConstants_)
    device->SetVertexShaderConstant(c.first, constantData_.data() + c.offset, c.count);
  for (const Constants& c : pixelConstants_)
    device->SetPixelShaderConstant(c.first, constantData_.data() + c.offset, c.count);
  if (haveVertexShader_) device->SetVertexShader(vertexShader_);
  if (havePixelShader_) device->SetPixelShader(pixelShader_);
  // The device holds its own references to the textures set above, so the saved ones can go now.
  Discard();
}

void SavedState::Discard() {
  for (Texture& t : textures_)
    if (t.texture) t.texture->Release();
  render_.clear();
  stages_.clear();
  textures_.clear();
  transforms_.clear();
  lights_.clear();
  vertexConstants_.clear();
  pixelConstants_.clear();
  constantData_.clear();
  // The material and shader values stay in place but count only while these flags are set.
  haveMaterial_ = haveVertexShader_ = havePixelShader_ = false;
  active_ = false;
}

}  // namespace d3dx8
