/*
 * Encodes Direct3D 8 vertex declaration entries as DWORD tokens, either one at a time or by
 * expanding a flexible vertex format. Nothing here appends the end token, so the caller closes the
 * finished declaration.
 */
#include "d3dx8pure/effect_declaration.h"

#include "d3dx8pure/effect_states.h"

namespace d3dx8pure {
namespace {

// D3DVSD token types (bits 29-31) and data types.
constexpr uint32_t kStream = 1u << 29, kStreamData = 2u << 29, kSkipBit = 0x10000000u;
constexpr uint32_t kFloat1 = 0, kFloat2 = 1, kFloat3 = 2, kFloat4 = 3, kColor = 4, kUbyte4 = 5,
                   kShort2 = 6, kShort4 = 7;

uint32_t Register(uint32_t reg, uint32_t type) { return kStreamData | (type << 16) | reg; }

}  // namespace

uint32_t DeclStreamToken(uint32_t stream) { return kStream | stream; }

uint32_t DeclSkipToken(uint32_t dwords) { return kStreamData | kSkipBit | (dwords << 16); }

// A count of 0 means none was written: float and short then take 4. The float types are
// consecutive, so float with count 3 gives 0 + 3 - 1 = 2, kFloat3.
bool DeclRegisterToken(std::string_view type, uint32_t reg, uint32_t count, uint32_t* token) {
  if (reg > 15) return false;
  uint32_t dataType;
  if (EqualsNoCase(type, "float")) {
    if (!count) count = 4;
    if (count > 4) return false;
    dataType = kFloat1 + count - 1;
  } else if (EqualsNoCase(type, "d3dcolor")) {
    if (count > 1) return false;
    dataType = kColor;
  } else if (EqualsNoCase(type, "ubyte")) {
    if (count && count != 4) return false;
    dataType = kUbyte4;
  } else if (EqualsNoCase(type, "short")) {
    if (!count) count = 4;
    if (count != 2 && count != 4) return false;
    dataType = count == 2 ? kShort2 : kShort4;
  } else {
    return false;
  }
  *token = Register(reg, dataType);
  return true;
}

// Appends registers in the order the format lays out its fields, without a stream token. 0x112
// gives v0 float3, v3 float3 and v7 float2. Tokens already pushed stay in decl when a later check
// returns false.
bool FvfToDeclaration(uint32_t fvf, std::vector<uint32_t>& decl) {
  uint32_t position = fvf & 0x00E;
  if (position == 0x002) decl.push_back(Register(0, kFloat3));
  else if (position == 0x004) decl.push_back(Register(0, kFloat4));
  else if (position) return false;
  if (fvf & 0x010) decl.push_back(Register(3, kFloat3));
  if (fvf & 0x020) decl.push_back(Register(4, kFloat1));
  if (fvf & 0x040) decl.push_back(Register(5, kColor));
  if (fvf & 0x080) decl.push_back(Register(6, kColor));
  // Bits 8 to 11 hold the number of texture sets; each becomes two floats, from v7 upwards.
  uint32_t tex = (fvf >> 8) & 0xF;
  if (tex > 8) return false;
  for (uint32_t i = 0; i < tex; ++i) decl.push_back(Register(7 + i, kFloat2));
  return true;
}

}  // namespace d3dx8pure
