/*
 * Builds small test files in memory: the images go through the fixture writers as one opaque
 * colour, while the mesh and effects are assembled as text. Each function depends on its arguments
 * alone, so calls can come in any order.
 */
#include "test_assets.h"

#include <cstdio>

#include "test_support/image_fixtures.h"

namespace linktest {

FileBytes SolidBmp(int width, int height, uint32_t rgb) {
  return fixtures::Bmp(fixtures::Solid(width, height, 0xFF000000u | rgb), 24, false);
}

FileBytes Solid16BitBmp(int width, int height, uint16_t pixel) {
  // The 5-6-5 value widened to 8 bits a channel, which the writer cuts back to it.
  const uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
  // Repeating the top bits in the low ones makes full scale reach 255: red 31 gives 248 | 7 = 255,
  // and red 16 gives 128 | 4 = 132, which cuts back to 16.
  const uint32_t argb = 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  return fixtures::Bmp(fixtures::Solid(width, height, argb), 16, false, true);
}

FileBytes SolidTga(int width, int height, uint32_t rgb) {
  return fixtures::Tga(fixtures::Solid(width, height, 0xFF000000u | rgb), 2, 24, false, false, 0);
}

std::string SquareMeshX(int materials, const std::string& texture) {
  std::string x =
      "xof 0303txt 0032\n"
      "Mesh square {\n"
      " 4;\n -0.5;-0.5;0.0;,\n -0.5;0.5;0.0;,\n 0.5;0.5;0.0;,\n 0.5;-0.5;0.0;;\n"
      " 2;\n 3;0,1,2;,\n 3;0,2,3;;\n"
      " MeshTextureCoords {\n  4;\n  0.0;1.0;,\n  0.0;0.0;,\n  1.0;0.0;,\n  1.0;1.0;;\n }\n";
  if (materials > 0) {
    // Both triangles use material 0, the one that can carry the texture; further materials are
    // declared but no face refers to them.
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
  // The colour is baked into the shader text with alpha 1, so (1, 0.5, 0) becomes "def c0, 1, 0.5,
  // 0, 1".
  std::snprintf(def, sizeof(def), "      def c0, %g, %g, %g, 1\n", r, g, b);
  return std::string("technique T0 {\n  pass P0 {\n    PixelShader = asm {\n      ps.1.1\n") + def +
         "      mov r0, c0\n    };\n  }\n}\n";
}

std::string TintEffect() {
  // c0 is loaded from the variable here, so the colour can change without building a new effect.
  return "vector tint;\n"
         "technique T0 {\n  pass P0 {\n    ZEnable = False;\n    AlphaBlendEnable = False;\n"
         "    PixelShaderConstant[0] = <tint>;\n"
         "    PixelShader = asm {\n      ps.1.1\n      mov r0, c0\n    };\n  }\n}\n";
}

}  // namespace linktest
