#pragma once
// The instruction table of the 1.x shader models.
#include <cstdint>
#include <string_view>

namespace d3dx8pure {

// One bit per shader version the assembler knows.
enum VersionBit : uint32_t {
  kVs10 = 1u << 0,
  kVs11 = 1u << 1,
  kPs10 = 1u << 2,
  kPs11 = 1u << 3,
  kPs12 = 1u << 4,
  kPs13 = 1u << 5,
  kPs14 = 1u << 6,
};

enum class OpKind : uint8_t { Arithmetic, Texture, Def, Phase };

struct OpInfo {
  std::string_view name;
  uint16_t opcode;
  uint8_t dsts;   // 0 or 1
  uint8_t srcs;   // 0 to 3
  OpKind kind;
  uint32_t versions;
  uint8_t slots;  // vertex shader instruction slots it costs
};

// nullptr when no instruction of that name exists for any version in `versions`; with none
// for this version but one for another, *otherVersion is set.
const OpInfo* FindOp(std::string_view lowerName, uint32_t version, bool* otherVersion);

uint32_t VersionBitOf(bool pixel, int major, int minor);

namespace shader_tokens {
inline constexpr uint32_t kEnd = 0x0000FFFFu;
inline constexpr uint32_t kPhase = 0x0000FFFDu;
inline constexpr uint32_t kCoissue = 0x40000000u;
inline constexpr uint32_t kParamBit = 0x80000000u;
inline constexpr uint32_t kRelative = 1u << 13;
inline constexpr uint32_t kSaturate = 1u << 20;
inline constexpr uint32_t kOpNop = 0;
inline constexpr uint32_t kOpDef = 81;
inline constexpr uint32_t kOpBem = 89;
// Register types.
inline constexpr uint32_t kTemp = 0, kInput = 1, kConst = 2, kAddrOrTexture = 3, kRastOut = 4,
                          kAttrOut = 5, kTexCrdOut = 6;
// Stream declaration constant-memory token: D3DVSD_TOKEN_CONSTMEM, count, address.
inline uint32_t DeclConst(uint32_t address, uint32_t count) {
  return (4u << 29) | (count << 25) | address;
}
}  // namespace shader_tokens

}  // namespace d3dx8pure
