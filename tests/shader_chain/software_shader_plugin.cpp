// A software-shader plug-in for the tests: inverts the colour of every pixel of the frame it
// is handed, leaving alpha alone. It learns the frame's size from BackbufferDesc.
#include <windows.h>

namespace {
DWORD frameWidth, frameHeight;
}

extern "C" void WINAPI BackbufferDesc(DWORD width, DWORD height) {
  frameWidth = width;
  frameHeight = height;
}

extern "C" void WINAPI Shader(DWORD pitch, void* bits) {
  if (!bits) return;
  for (DWORD y = 0; y < frameHeight; ++y) {
    DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(bits) + y * pitch);
    for (DWORD x = 0; x < frameWidth; ++x) row[x] ^= 0x00FFFFFF;
  }
}
