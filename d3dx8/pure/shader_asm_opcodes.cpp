#include "d3dx8pure/shader_asm_opcodes.h"

namespace d3dx8pure {
namespace {

constexpr uint32_t kVs = kVs10 | kVs11;
constexpr uint32_t kPs13 = kPs10 | kPs11 | kPs12 | d3dx8pure::kPs13;
constexpr uint32_t kPs = kPs13 | kPs14;
constexpr uint32_t kPs12Up = kPs12 | d3dx8pure::kPs13 | kPs14;
constexpr OpKind A = OpKind::Arithmetic, T = OpKind::Texture;

// Names that exist twice (tex/texld, texcoord/texcrd) share an opcode; the version decides.
constexpr OpInfo kOps[] = {
    {"nop", 0, 0, 0, A, kVs | kPs, 1},
    {"mov", 1, 1, 1, A, kVs | kPs, 1},
    {"add", 2, 1, 2, A, kVs | kPs, 1},
    {"sub", 3, 1, 2, A, kVs | kPs, 1},
    {"mad", 4, 1, 3, A, kVs | kPs, 1},
    {"mul", 5, 1, 2, A, kVs | kPs, 1},
    {"rcp", 6, 1, 1, A, kVs, 1},
    {"rsq", 7, 1, 1, A, kVs, 1},
    {"dp3", 8, 1, 2, A, kVs | kPs, 1},
    {"dp4", 9, 1, 2, A, kVs | kPs12Up, 1},
    {"min", 10, 1, 2, A, kVs, 1},
    {"max", 11, 1, 2, A, kVs, 1},
    {"slt", 12, 1, 2, A, kVs, 1},
    {"sge", 13, 1, 2, A, kVs, 1},
    {"exp", 14, 1, 1, A, kVs, 1},
    {"log", 15, 1, 1, A, kVs, 1},
    {"lit", 16, 1, 1, A, kVs, 1},
    {"dst", 17, 1, 2, A, kVs, 1},
    {"lrp", 18, 1, 3, A, kPs, 1},
    {"frc", 19, 1, 1, A, kVs, 1},
    {"m4x4", 20, 1, 2, A, kVs, 4},
    {"m4x3", 21, 1, 2, A, kVs, 3},
    {"m3x4", 22, 1, 2, A, kVs, 4},
    {"m3x3", 23, 1, 2, A, kVs, 3},
    {"m3x2", 24, 1, 2, A, kVs, 2},
    {"texcoord", 64, 1, 0, T, kPs13, 1},
    {"texcrd", 64, 1, 1, T, kPs14, 1},
    {"texkill", 65, 1, 0, T, kPs, 1},
    {"tex", 66, 1, 0, T, kPs13, 1},
    {"texld", 66, 1, 1, T, kPs14, 1},
    {"texbem", 67, 1, 1, T, kPs13, 1},
    {"texbeml", 68, 1, 1, T, kPs13, 1},
    {"texreg2ar", 69, 1, 1, T, kPs13, 1},
    {"texreg2gb", 70, 1, 1, T, kPs13, 1},
    {"texm3x2pad", 71, 1, 1, T, kPs13, 1},
    {"texm3x2tex", 72, 1, 1, T, kPs13, 1},
    {"texm3x3pad", 73, 1, 1, T, kPs13, 1},
    {"texm3x3tex", 74, 1, 1, T, kPs13, 1},
    {"texm3x3diff", 75, 1, 1, T, kPs10 | kPs11, 1},
    {"texm3x3spec", 76, 1, 2, T, kPs13, 1},
    {"texm3x3vspec", 77, 1, 1, T, kPs13, 1},
    {"expp", 78, 1, 1, A, kVs, 1},
    {"logp", 79, 1, 1, A, kVs, 1},
    {"cnd", 80, 1, 3, A, kPs, 1},
    {"def", 81, 1, 0, OpKind::Def, kVs | kPs, 0},
    {"texreg2rgb", 82, 1, 1, T, kPs12 | d3dx8pure::kPs13, 1},
    {"texdp3tex", 83, 1, 1, T, kPs12 | d3dx8pure::kPs13, 1},
    {"texm3x2depth", 84, 1, 1, T, d3dx8pure::kPs13, 1},
    {"texdp3", 85, 1, 1, T, kPs12 | d3dx8pure::kPs13, 1},
    {"texm3x3", 86, 1, 1, T, kPs12 | d3dx8pure::kPs13, 1},
    {"texdepth", 87, 1, 0, T, kPs14, 1},
    {"cmp", 88, 1, 3, A, kPs12Up, 1},
    {"bem", 89, 1, 2, A, kPs14, 1},
    {"phase", 0xFFFD, 0, 0, OpKind::Phase, kPs14, 0},
};

}  // namespace

const OpInfo* FindOp(std::string_view lowerName, uint32_t version, bool* otherVersion) {
  *otherVersion = false;
  for (const OpInfo& op : kOps) {
    if (op.name != lowerName) continue;
    if (op.versions & version) return &op;
    *otherVersion = true;
  }
  return nullptr;
}

uint32_t VersionBitOf(bool pixel, int major, int minor) {
  if (major != 1) return 0;
  if (!pixel) return minor == 0 ? kVs10 : minor == 1 ? kVs11 : 0;
  switch (minor) {
    case 0: return kPs10;
    case 1: return kPs11;
    case 2: return kPs12;
    case 3: return d3dx8pure::kPs13;
    case 4: return kPs14;
    default: return 0;
  }
}

}  // namespace d3dx8pure
