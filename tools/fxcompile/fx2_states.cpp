/*
 * Translates a parsed Direct3D 8 state assignment into the operation number and index used in a
 * compiled effect. MapState chooses the route by the state's kind: a table search, a fixed
 * operation, or a base plus the state's own number. A state without a counterpart ends in Fail,
 * which writes the reason and returns false; `out` is complete only after a true result.
 */
#include "fx2_states.h"

#include "fx2_format.h"

namespace fx2 {
namespace {

using d3dx8pure::StateKind;

// The render state each of the operations 0x00-0x66 sets, in operation order.
constexpr uint32_t kRenderStates[] = {
    7,   8,   9,   14,  15,  16,  19,  20,  22,  23,  24,  25,  26,  27,  28,  29,   // 0x00
    34,  35,  36,  37,  38,  48,  52,  53,  54,  55,  56,  57,  58,  59,  60,  128,  // 0x10
    129, 130, 131, 132, 133, 134, 135, 198, 199, 200, 201, 202, 203, 204, 205, 136,  // 0x20
    137, 139, 140, 141, 142, 143, 145, 146, 147, 148, 151, 152, 154, 155, 166, 156,  // 0x30
    157, 158, 159, 160, 161, 162, 163, 165, 167, 168, 170, 171, 172, 173, 174, 175,  // 0x40
    176, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192,  // 0x50
    193, 194, 195, 206, 207, 208, 209,                                               // 0x60
};
// The position in the array is the operation number, so a lost or extra entry would shift those
// after it. The count must be 0x67, or 103; swapped entries would not be noticed here.
static_assert(sizeof(kRenderStates) / sizeof(kRenderStates[0]) == kOpFirstStage, "render state operations");

// The Direct3D 8 texture-stage states by their number: the operation of the stage state, or of
// the sampler state it became.
struct StageOp {
  uint32_t state8, operation;
};
// The state numbers are not in order, so MapState searches the rows instead of indexing them.
constexpr StageOp kStageOps[] = {
    {1, 0x67},  {26, 0x68}, {2, 0x69},  {3, 0x6A},  {4, 0x6B},  {27, 0x6C}, {5, 0x6D},  {6, 0x6E},
    {28, 0x6F}, {7, 0x70},  {8, 0x71},  {9, 0x72},  {10, 0x73}, {11, 0x74}, {22, 0x75}, {23, 0x76},
    {24, 0x77}, {32, 0x78},
    // Sampler states.
    {13, 0xA5}, {14, 0xA6}, {25, 0xA7}, {15, 0xA8}, {16, 0xA9}, {17, 0xAA}, {18, 0xAB}, {19, 0xAC},
    {20, 0xAD}, {21, 0xAE},
};

bool Fail(const d3dx8pure::StateAssignment& a, std::string* why, const char* reason) {
  *why = std::string(a.state->name) + reason;
  return false;
}

}  // namespace

bool MapState(const d3dx8pure::StateAssignment& a, MappedState* out, std::string* why) {
  // Starts from the parsed index; cases whose operation takes none set it back to 0.
  out->index = a.index;
  switch (a.state->kind) {
    case StateKind::Render:
      for (uint32_t op = 0; op < kOpFirstStage; ++op) {
        // Render state 27 is found at position 13 and becomes operation 0x0D.
        if (kRenderStates[op] == a.state->id) {
          out->operation = op;
          out->index = 0;
          return true;
        }
      }
      return Fail(a, why, " has no Direct3D 9 form");
    case StateKind::Stage:
      for (const StageOp& s : kStageOps) {
        // State 26 becomes 0x68 and state 13 becomes 0xA5, both keeping the parsed index.
        if (s.state8 == a.state->id) {
          out->operation = s.operation;
          return true;
        }
      }
      return Fail(a, why, " has no Direct3D 9 form");
    case StateKind::Texture:
      out->operation = kOpTexture;
      return true;
    case StateKind::Transform:
      // The reader sets the transform operation's type plus the index.
      switch (a.state->id) {
        // View is 2 and projection 3, but their operations are 0x7C and 0x7B, so a base plus the
        // number would not work.
        case 2: out->operation = kOpView; out->index = 0; return true;
        case 3: out->operation = kOpProjection; out->index = 0; return true;
        case 16: out->operation = kOpTexture0; return true;
        case 256: out->operation = kOpWorld; return true;
        default: return Fail(a, why, " has no Direct3D 9 form");
      }
    case StateKind::Light:
      // State number 2 gives 0x84 + 2 = 0x86; the parsed index is kept.
      out->operation = kOpLight + a.state->id;
      return true;
    case StateKind::LightEnable:
      out->operation = kOpLightEnable;
      return true;
    case StateKind::Material:
      out->operation = kOpMaterial + a.state->id;
      out->index = 0;
      return true;
    // Without a shader, a nonzero dword selects kOpFvf, while 0 stays with kOpVertexShader.
    case StateKind::VertexShader:
      // A vertex format in place of a shader is the format state.
      out->operation = a.shader < 0 && a.dword != 0 ? kOpFvf : kOpVertexShader;
      out->index = 0;
      return true;
    case StateKind::PixelShader:
      out->operation = kOpPixelShader;
      out->index = 0;
      return true;
    case StateKind::VertexConstant:
    case StateKind::PixelConstant:
      return Fail(a, why, " is bound through the shader's constant table");
  }
  return Fail(a, why, " is not known");
}

}  // namespace fx2
