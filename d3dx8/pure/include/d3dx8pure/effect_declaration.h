#pragma once
// Direct3D 8 vertex stream declaration tokens, as an effect's `decl { }` block writes them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace d3dx8pure {

uint32_t DeclStreamToken(uint32_t stream);
uint32_t DeclSkipToken(uint32_t dwords);
inline constexpr uint32_t kDeclEnd = 0xFFFFFFFFu;

// `float vN[1..4]`, `d3dcolor vN[1]`, `ubyte vN[4]`, `short vN[2|4]`; count 0 takes the type's
// default (float 4, d3dcolor 1, ubyte 4, short 4). False for an unknown type or a bad count.
bool DeclRegisterToken(std::string_view type, uint32_t reg, uint32_t count, uint32_t* token);

// The registers an FVF's elements bind to, in FVF order: position v0, normal v3, point size
// v4, diffuse v5, specular v6, texture coordinates v7 on (two floats each). False for blend
// weights, which have no fixed register here.
bool FvfToDeclaration(uint32_t fvf, std::vector<uint32_t>& decl);

}  // namespace d3dx8pure
