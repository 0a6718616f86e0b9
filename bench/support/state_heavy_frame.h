#pragma once
// The device benchmarks' frame: what the game does to the device per frame, in miniature -
// many small objects, each with its own transform, states and texture, over several scenes.
// The Direct3D 8 and the Direct3D 9 back-end's benchmarks draw the same one.
#include <d3d8.h>

namespace bench {

constexpr int kFrameScenes = 4;
constexpr int kFrameObjectsPerScene = 500;

class StateHeavyFrame {
 public:
  explicit StateHeavyFrame(IDirect3DDevice8* device);
  StateHeavyFrame(const StateHeavyFrame&) = delete;
  StateHeavyFrame& operator=(const StateHeavyFrame&) = delete;
  ~StateHeavyFrame();

  // Draws and presents one frame; returns the number of device calls made.
  long Draw();
  // Waits until the device has carried out everything queued so far.
  void Finish();

 private:
  static constexpr int kTextures = 8;
  static constexpr int kWorldMatrices = 64;
  IDirect3DDevice8* device_;
  IDirect3DTexture8* textures_[kTextures] = {};
  IDirect3DVertexBuffer8* vertices_ = nullptr;
  D3DMATRIX world_[kWorldMatrices];
  D3DMATRIX view_, projection_;
};

}  // namespace bench
