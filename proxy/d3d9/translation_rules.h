#pragma once
// The rules by which Direct3D 8 requests become Direct3D 9 ones, where they are more than a
// forward: which stage states are sampler states, how a whole-surface copy is made, and what the
// game's shader handles stand for. Pure logic, no platform header: the numbers are the runtimes'.
#include <cstdint>

namespace d3d9rules {

// Direct3D 8 kept the sampling states among the texture-stage states; Direct3D 9 moved them to
// sampler states of the same stage, with numbers of their own.
struct StageStateTarget {
  bool sampler;   // a sampler state of the same stage, else a texture-stage state
  uint32_t type;  // the Direct3D 9 number
};
constexpr StageStateTarget SplitStageState(uint32_t type8) {
  switch (type8) {
    case 13: return {true, 1};   // ADDRESSU
    case 14: return {true, 2};   // ADDRESSV
    case 15: return {true, 4};   // BORDERCOLOR
    case 16: return {true, 5};   // MAGFILTER
    case 17: return {true, 6};   // MINFILTER
    case 18: return {true, 7};   // MIPFILTER
    case 19: return {true, 8};   // MIPMAPLODBIAS
    case 20: return {true, 9};   // MAXMIPLEVEL
    case 21: return {true, 10};  // MAXANISOTROPY
    case 25: return {true, 3};   // ADDRESSW
    default: return {false, type8};
  }
}

// Direct3D 9 has one copy operation per pair of memory kinds where Direct3D 8 had CopyRects.
enum class CopyMethod { GetRenderTargetData, UpdateSurface, StretchRect, CpuCopy };
constexpr uint32_t kUsageRenderTarget = 1;
constexpr uint32_t kPoolDefault = 0, kPoolSystemMemory = 2;
// The usages pick the copy; a plain system-memory surface going to one of the default pool
// (a game uploading an image it filled) takes UpdateSurface, as StretchRect refuses any
// source outside the default pool. Any other source outside the default pool (one image
// surface into another, a managed surface) has no device copy at all: the bytes are copied
// by the processor.
constexpr CopyMethod ChooseCopyMethod(uint32_t sourceUsage, uint32_t destUsage, uint32_t sourcePool,
                                      uint32_t destPool) {
  if ((sourceUsage & kUsageRenderTarget) && destUsage == 0) return CopyMethod::GetRenderTargetData;
  if (sourceUsage == 0 && (destUsage & kUsageRenderTarget)) return CopyMethod::UpdateSurface;
  if (sourcePool == kPoolSystemMemory && destPool == kPoolDefault) return CopyMethod::UpdateSurface;
  if (sourcePool != kPoolDefault) return CopyMethod::CpuCopy;
  return CopyMethod::StretchRect;
}

// The game's vertex shaders get the handles 3, 5, 7 and 9 in creation order; a Direct3D 8
// vertex shader handle of any other value is a flexible vertex format. Pixel shaders are
// numbered 1 to 9.
constexpr int kVertexShaderSlots = 4;
constexpr int kPixelShaderSlots = 9;
constexpr uint32_t kFirstVertexShaderCounter = 1;  // the first creation gets this + 2
constexpr int VertexShaderSlot(uint32_t handle) {
  return handle == 3 || handle == 5 || handle == 7 || handle == 9 ? static_cast<int>((handle - 3) / 2) : -1;
}
// The third shader draws position and colour; the others position and one texture coordinate.
constexpr bool UsesColourDeclaration(uint32_t handle) { return handle == 7; }
constexpr int PixelShaderSlot(uint32_t handle) {
  return handle >= 1 && handle <= 9 ? static_cast<int>(handle - 1) : -1;
}

// Direct3D 9 no longer reports a surface's size in bytes; the Direct3D 8 description had it.
// Zero for a format whose layout is not known here.
constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
constexpr uint32_t BitsPerPixel(uint32_t format) {
  switch (format) {
    case 20:  // R8G8B8
      return 24;
    case 21: case 22: case 31: case 32: case 33: case 34: case 35:  // A8R8G8B8 .. A2R10G10B10
    case 62: case 63: case 64: case 65: case 67:                    // X8L8V8U8 .. A2W10V10U10
    case 71: case 75: case 77: case 79:                             // D32 D24S8 D24X8 D24X4S4
      return 32;
    case 23: case 24: case 25: case 26: case 29: case 30:  // R5G6B5 .. X4R4G4B4
    case 40: case 51: case 60: case 61:                    // A8P8 A8L8 V8U8 L6V5U5
    case 70: case 73: case 80:                             // D16_LOCKABLE D15S1 D16
      return 16;
    case 27: case 28: case 41: case 50: case 52:  // R3G3B2 A8 P8 L8 A4L4
      return 8;
    default:
      return 0;
  }
}
constexpr uint32_t SurfaceByteSize(uint32_t format, uint32_t width, uint32_t height) {
  const bool dxt1 = format == FourCc('D', 'X', 'T', '1');
  const bool dxt25 = format == FourCc('D', 'X', 'T', '2') || format == FourCc('D', 'X', 'T', '3') ||
                     format == FourCc('D', 'X', 'T', '4') || format == FourCc('D', 'X', 'T', '5');
  if (dxt1 || dxt25) {
    uint32_t blocks = ((width + 3) / 4) * ((height + 3) / 4);
    return blocks * (dxt1 ? 8u : 16u);
  }
  return width * height * (BitsPerPixel(format) / 8);
}

}  // namespace d3d9rules
