#pragma once
// The device state a technique's passes change, captured at Begin and put back at End.
// Discard keeps the storage, so capturing the same technique every frame does not allocate.
#include <d3d8.h>

#include <vector>

#include "d3dx8pure/effect_model.h"

namespace d3dx8 {

class SavedState {
 public:
  ~SavedState() { Discard(); }
  // Records the current value of everything the passes of `technique` assign.
  void Capture(IDirect3DDevice8* device, const d3dx8pure::EffectTechnique& technique,
               const d3dx8pure::EffectDescription& fx);
  void Restore(IDirect3DDevice8* device);
  void Discard();
  bool active() const { return active_; }

 private:
  struct Pair {
    DWORD key, value;
  };
  struct Stage {
    DWORD stage, type, value;
  };
  struct Texture {
    DWORD stage;
    IDirect3DBaseTexture8* texture;  // owned reference
  };
  struct Transform {
    D3DTRANSFORMSTATETYPE type;
    D3DMATRIX matrix;
  };
  struct Light {
    DWORD index;
    bool defined;
    D3DLIGHT8 light;
    BOOL enabled;
  };
  struct Constants {
    DWORD first, count;
    size_t offset;  // into constantData_
  };

  bool active_ = false;
  std::vector<Pair> render_;
  std::vector<Stage> stages_;
  std::vector<Texture> textures_;
  std::vector<Transform> transforms_;
  std::vector<Light> lights_;
  bool haveMaterial_ = false;
  D3DMATERIAL8 material_ = {};
  bool haveVertexShader_ = false, havePixelShader_ = false;
  DWORD vertexShader_ = 0, pixelShader_ = 0;
  std::vector<Constants> vertexConstants_, pixelConstants_;
  // The saved registers of both kinds in one block, so that a frame's Begin/End reuses the
  // storage of the previous one instead of allocating.
  std::vector<float> constantData_;
};

}  // namespace d3dx8
