#pragma once
// Direct3D 9 shader code as the compiled effect carries it: the constant table through which
// the effect binds its parameters to registers, `def` constants for literal register values,
// and the walk the platform's reader makes over the tokens. Pure code.
#include <cstdint>
#include <string>
#include <vector>

namespace fx2 {

// One parameter bound to float registers, as the constant table describes it.
struct ShaderConstant {
  std::string name;  // the effect parameter it reads
  uint16_t registerIndex = 0;
  uint16_t registerCount = 1;
  uint16_t classId = 0;  // scalar, vector, matrix (rows or columns)
  uint16_t typeId = 0;   // int or float
  uint16_t rows = 1;
  uint16_t columns = 1;
};

// A register set to fixed numbers by the shader itself.
struct ShaderDef {
  uint32_t reg = 0;
  float values[4] = {};
};

// Puts the constant table (when there are constants) and the defs right after the version
// token. False, with the reason, when the code is no Direct3D 9 shader or the table is too big.
bool AddConstants(std::vector<uint32_t>& tokens, const std::vector<ShaderConstant>& constants,
                  const std::vector<ShaderDef>& defs, std::string* why);

// The reader's walk over shader code: a shader version token, then token by token to the end
// token, skipping comments, with every comment and a constant table's offsets inside the code.
// "" when sound, else what is wrong.
std::string CheckShader(const uint8_t* code, size_t size);

}  // namespace fx2
