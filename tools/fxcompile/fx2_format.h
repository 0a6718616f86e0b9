#pragma once
// The numbers of the compiled effect form (fx_2_0) that the platform's D3DX 9 loads: the tag,
// the parameter types and classes, and the state operations, which are positions in the
// reader's state table. Pure data.
#include <cstdint>

namespace fx2 {

constexpr uint32_t kTag = 0xFEFF0901;

// Parameter types and classes.
constexpr uint32_t kTypeInt = 2, kTypeFloat = 3, kTypeString = 4, kTypeTexture = 5;
constexpr uint32_t kTypePixelShader = 15, kTypeVertexShader = 16;
constexpr uint32_t kClassScalar = 0, kClassVector = 1, kClassMatrixRows = 2, kClassMatrixColumns = 3;
constexpr uint32_t kClassObject = 4, kClassStruct = 5;

// State operations: render states 0x00-0x66, stage states 0x67-0x78, then the rest.
constexpr uint32_t kOpFirstStage = 0x67;
constexpr uint32_t kOpFvf = 0x7A;
constexpr uint32_t kOpProjection = 0x7B, kOpView = 0x7C, kOpWorld = 0x7D, kOpTexture0 = 0x7E;
constexpr uint32_t kOpMaterial = 0x7F;  // + diffuse, ambient, specular, emissive, power
constexpr uint32_t kOpLight = 0x84;     // + type, diffuse, ... phi
constexpr uint32_t kOpLightEnable = 0x91;
constexpr uint32_t kOpVertexShader = 0x92, kOpPixelShader = 0x93;
constexpr uint32_t kOpFirstShaderConstant = 0x94, kOpLastShaderConstant = 0xA3;
constexpr uint32_t kOpTexture = 0xA4;
constexpr uint32_t kOpFirstSampler = 0xA5, kOpLastSampler = 0xB1, kOpSetSampler = 0xB2;
constexpr uint32_t kOpCount = 0xB3;

// Resource usages: shader code, the name of a referenced parameter, an array selector.
constexpr uint32_t kUsageCode = 0, kUsageParameterName = 1, kUsageArraySelector = 2;

}  // namespace fx2
