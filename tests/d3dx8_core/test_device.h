#pragma once
// A small window with a windowed HAL device whose back buffer the tests read back.
#include <d3d8.h>

#include <vector>

namespace d3dx8test {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

class TestDevice {
 public:
  TestDevice();
  ~TestDevice();
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  IDirect3DDevice8* get() const { return device_; }
  bool ok() const { return device_ != nullptr; }
  // Clears the back buffer to black: every test draws into a known background.
  void Clear(D3DCOLOR colour = 0xFF000000);
  // The back buffer as 0x00RRGGBB per pixel, rows top-down.
  std::vector<DWORD> ReadBack();
  HRESULT Reset();

 private:
  D3DPRESENT_PARAMETERS Parameters() const;

  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};

inline DWORD Red(DWORD p) { return (p >> 16) & 0xFF; }
inline DWORD Green(DWORD p) { return (p >> 8) & 0xFF; }
inline DWORD Blue(DWORD p) { return p & 0xFF; }

}  // namespace d3dx8test

namespace d3dx8test {

// A caller's device state that differs from everything the font and sprite set, and a
// snapshot of it to compare before and after their drawing.
void SetCallerState(IDirect3DDevice8* device, IDirect3DBaseTexture8* texture);
struct StateSnapshot {
  std::vector<DWORD> values;
  IDirect3DBaseTexture8* texture = nullptr;
  DWORD vertexShader = 0;
  bool operator==(const StateSnapshot& o) const {
    return values == o.values && texture == o.texture && vertexShader == o.vertexShader;
  }
};
StateSnapshot TakeSnapshot(IDirect3DDevice8* device);

}  // namespace d3dx8test
