#pragma once
// Whether the card can do what the chosen distant-land options need: the problems, in the
// order the settings program shows them. Pure code over the few capability numbers it reads.
#include <cstdint>
#include <string>

struct GenerationCaps {
  uint32_t vertexShaderVersion;  // D3DVS_VERSION form: 0xFFFE0000 | major << 8 | minor
  uint32_t pixelShaderVersion;   // 0xFFFF0000 | major << 8 | minor
  uint32_t textureCaps;
  uint32_t maxTextureHeight;
  uint32_t maxPrimitiveCount;
  uint32_t maxVertexIndex;
};

constexpr uint32_t kTextureCapsMipmap = 0x4000;

// Empty when everything is supported; otherwise the messages joined, each ending in "\n".
std::string GenerationProblems(const GenerationCaps& caps, uint32_t textureSizeA, uint32_t textureSizeB,
                               uint32_t meshSize, bool mipmaps);
