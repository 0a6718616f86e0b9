#include "test_assets.h"

#include <cstdio>

namespace linktest {
namespace {

void Put16(FileBytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(FileBytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

FileBytes BmpHeader(int width, int height, int bits, uint32_t rowBytes, uint32_t compression, uint32_t extra) {
  FileBytes b;
  const uint32_t offset = 14 + 40 + extra;
  Put16(b, 0x4D42);
  Put32(b, offset + rowBytes * height);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, width);
  Put32(b, height);
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  Put32(b, rowBytes * height);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  return b;
}

}  // namespace

FileBytes SolidBmp(int width, int height, uint32_t rgb) {
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  FileBytes b = BmpHeader(width, height, 24, rowBytes, 0, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      b.push_back(uint8_t(rgb));
      b.push_back(uint8_t(rgb >> 8));
      b.push_back(uint8_t(rgb >> 16));
    }
    for (uint32_t p = width * 3; p < rowBytes; ++p) b.push_back(0);
  }
  return b;
}

FileBytes Solid16BitBmp(int width, int height, uint16_t pixel) {
  const uint32_t rowBytes = (width * 2 + 3) & ~3u;
  FileBytes b = BmpHeader(width, height, 16, rowBytes, 3, 12);  // BI_BITFIELDS, 5-6-5
  Put32(b, 0xF800);
  Put32(b, 0x07E0);
  Put32(b, 0x001F);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Put16(b, pixel);
    for (uint32_t p = width * 2; p < rowBytes; ++p) b.push_back(0);
  }
  return b;
}

FileBytes SolidTga(int width, int height, uint32_t rgb) {
  FileBytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, width);
  Put16(b, height);
  b.push_back(24);
  b.push_back(0);
  for (int i = 0; i < width * height; ++i) {
    b.push_back(uint8_t(rgb));
    b.push_back(uint8_t(rgb >> 8));
    b.push_back(uint8_t(rgb >> 16));
  }
  return b;
}

std::string SquareMeshX(int materials, const std::string& texture) {
  std::string x =
      "xof 0303txt 0032\n"
      "Mesh square {\n"
      " 4;\n -0.5;-0.5;0.0;,\n -0.5;0.5;0.0;,\n 0.5;0.5;0.0;,\n 0.5;-0.5;0.0;;\n"
      " 2;\n 3;0,1,2;,\n 3;0,2,3;;\n"
      " MeshTextureCoords {\n  4;\n  0.0;1.0;,\n  0.0;0.0;,\n  1.0;0.0;,\n  1.0;1.0;;\n }\n";
  if (materials > 0) {
    x += " MeshMaterialList {\n  " + std::to_string(materials) + ";\n  2;\n  0,\n  0;;\n";
    for (int m = 0; m < materials; ++m) {
      x += "  Material {\n   1.0;1.0;1.0;1.0;;\n   0.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n";
      if (m == 0 && !texture.empty()) x += "   TextureFilename {\n    \"" + texture + "\";\n   }\n";
      x += "  }\n";
    }
    x += " }\n";
  }
  x += "}\n";
  return x;
}

std::string SolidColourEffect(float r, float g, float b) {
  char def[96];
  std::snprintf(def, sizeof(def), "      def c0, %g, %g, %g, 1\n", r, g, b);
  return std::string("technique T0 {\n  pass P0 {\n    PixelShader = asm {\n      ps.1.1\n") + def +
         "      mov r0, c0\n    };\n  }\n}\n";
}

std::string TintEffect() {
  return "vector tint;\n"
         "technique T0 {\n  pass P0 {\n    ZEnable = False;\n    AlphaBlendEnable = False;\n"
         "    PixelShaderConstant[0] = <tint>;\n"
         "    PixelShader = asm {\n      ps.1.1\n      mov r0, c0\n    };\n  }\n}\n";
}

}  // namespace linktest
