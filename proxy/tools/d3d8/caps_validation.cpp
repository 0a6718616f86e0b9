#include "tools/d3d8/caps_validation.h"

#include "tools/d3d8/generation_texts.h"

std::string GenerationProblems(const GenerationCaps& caps, uint32_t textureSizeA, uint32_t textureSizeB,
                               uint32_t meshSize, bool mipmaps) {
  const uint32_t vsMajor = (caps.vertexShaderVersion >> 8) & 0xFF;
  const uint32_t psMajor = (caps.pixelShaderVersion >> 8) & 0xFF, psMinor = caps.pixelShaderVersion & 0xFF;
  // In 64 bits, so a large mesh size cannot wrap round into a small count; a size of 0 has
  // (0 - 1) edges, as many as a count can hold.
  const uint64_t side = meshSize, edges = side > 0 ? side - 1 : 0xFFFFFFFFu;
  std::string problems;
  if (vsMajor < 1) problems += gentext::kNoVertexShaders;
  if (psMajor < 1 || (psMajor == 1 && psMinor < 4)) problems += gentext::kNoPixelShaders;
  if (mipmaps && !(caps.textureCaps & kTextureCapsMipmap)) problems += gentext::kNoMipmaps;
  if (textureSizeA > caps.maxTextureHeight) problems += gentext::kCellTextureTooLarge;
  if (textureSizeB > caps.maxTextureHeight) problems += gentext::kCellTextureTooLarge;
  if (2 * edges * edges > caps.maxPrimitiveCount || side * side > caps.maxPrimitiveCount) {
    problems += gentext::kTooManyPrimitives;
  }
  if (side * side >= caps.maxVertexIndex) problems += gentext::kTooManyVertices;
  return problems;
}
