#pragma once
// The shared test device at the size the font and sprite tests draw at; the back buffer reads
// back as DWORDs, as those tests compare them.
#include <d3d8.h>

#include <vector>

#include "test_support/test_device8.h"

namespace d3dx8test {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

class TestDevice : public dvtest::TestDevice8 {
 public:
  TestDevice() : TestDevice8(kWidth, kHeight) {}
  IDirect3DDevice8* get() const { return device(); }
  std::vector<DWORD> ReadBack() {
    std::vector<uint32_t> pixels = TestDevice8::ReadBack();
    return std::vector<DWORD>(pixels.begin(), pixels.end());
  }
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
