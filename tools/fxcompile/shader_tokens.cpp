/*
 * Puts constant tables and defs into Direct3D 9 shader code and checks such code. AddConstants has
 * ConstantTable lay out the table as bytes, wraps it in a comment token, adds the defs and inserts
 * it all behind the version token. CheckShader walks finished tokens and hands a constant table it
 * meets to CheckConstantTable, which follows the same offsets back. Offsets in the table count
 * from the byte after the 'CTAB' tag, so both sides must start there.
 */
#include "shader_tokens.h"

#include <cstring>

namespace fx2 {
namespace {

constexpr uint32_t kEndToken = 0x0000FFFF;
constexpr uint32_t kCommentOpcode = 0xFFFE;
constexpr uint32_t kCtab = 0x42415443;  // 'CTAB'
constexpr uint32_t kCtabHeaderSize = 28, kConstantInfoSize = 20, kTypeInfoSize = 16;
constexpr uint32_t kMaxCommentDwords = 0x7FFF;
constexpr uint16_t kRegisterSetFloat4 = 2;
constexpr uint32_t kDefOpcode = 0x51;
constexpr char kCreator[] = "Vyr effect compiler";

// The high half tells the shader kind, 0xFFFE for vertex and 0xFFFF for pixel: 0xFFFE0200 is
// vs_2_0.
bool IsShaderVersion(uint32_t token) {
  uint32_t kind = token >> 16, major = (token >> 8) & 0xFF;
  return (kind == 0xFFFE || kind == 0xFFFF) && major >= 1 && major <= 3;
}

std::string VersionName(uint32_t token) {
  std::string name = (token >> 16) == 0xFFFE ? "vs_" : "ps_";
  name += char('0' + ((token >> 8) & 0xF));
  name += '_';
  name += char('0' + (token & 0xF));
  return name;
}

void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}
size_t AppendString(std::vector<uint8_t>& b, const std::string& s) {
  size_t at = b.size();
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
  return at;
}

// The CTAB comment's bytes after its fourcc.
std::vector<uint8_t> ConstantTable(uint32_t version, const std::vector<ShaderConstant>& constants) {
  const size_t n = constants.size();
  // Header, entries, types, then strings. Two constants make 28 + 2 * 36 = 100 bytes, with entries
  // at 28, types at 68 and the first name at 100. Fields not written below stay 0, among them the
  // default value offset, which CheckConstantTable requires to be 0.
  std::vector<uint8_t> b(kCtabHeaderSize + n * (kConstantInfoSize + kTypeInfoSize), 0);
  const size_t infos = kCtabHeaderSize, types = infos + n * kConstantInfoSize;
  PutU32(b, 0, kCtabHeaderSize);
  PutU32(b, 8, version);
  PutU32(b, 12, uint32_t(n));
  PutU32(b, 16, uint32_t(infos));
  for (size_t i = 0; i < n; ++i) {
    const ShaderConstant& c = constants[i];
    size_t info = infos + i * kConstantInfoSize, type = types + i * kTypeInfoSize;
    PutU16(b, info + 4, kRegisterSetFloat4);
    PutU16(b, info + 6, c.registerIndex);
    PutU16(b, info + 8, c.registerCount);
    PutU32(b, info + 12, uint32_t(type));
    PutU16(b, type + 0, c.classId);
    PutU16(b, type + 2, c.typeId);
    PutU16(b, type + 4, c.rows);
    PutU16(b, type + 6, c.columns);
    PutU16(b, type + 8, 1);  // elements
  }
  // Strings vary in length, so they come last and each offset is filled in once its string is
  // placed. The padding after them lets AddConstants read the table as whole dwords.
  for (size_t i = 0; i < n; ++i) PutU32(b, infos + i * kConstantInfoSize, uint32_t(AppendString(b, constants[i].name)));
  PutU32(b, 4, uint32_t(AppendString(b, kCreator)));
  PutU32(b, 24, uint32_t(AppendString(b, VersionName(version))));
  while (b.size() % 4) b.push_back(0);
  return b;
}

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool StringInside(const uint8_t* base, size_t size, uint32_t offset) {
  // Tested first, so that size - offset can't wrap and the search for the terminating zero stays
  // inside the table.
  if (offset >= size) return false;
  return std::memchr(base + offset, 0, size - offset) != nullptr;
}

std::string CheckConstantTable(const uint8_t* t, size_t size) {
  if (size < kCtabHeaderSize || ReadU32(t) != kCtabHeaderSize) return "constant table header";
  uint32_t creator = ReadU32(t + 4), count = ReadU32(t + 12), infos = ReadU32(t + 16), target = ReadU32(t + 24);
  if (creator && !StringInside(t, size, creator)) return "constant table creator";
  if (target && !StringInside(t, size, target)) return "constant table target";
  // Dividing the space left, instead of multiplying count by the entry size, keeps a huge count
  // from overflowing past the check.
  if (infos > size || count > (size - infos) / kConstantInfoSize) return "constant table entries";
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* info = t + infos + size_t(i) * kConstantInfoSize;
    if (!StringInside(t, size, ReadU32(info))) return "constant name";
    uint32_t type = ReadU32(info + 12), defaults = ReadU32(info + 16);
    if (type > size || size - type < kTypeInfoSize) return "constant type";
    // Arrays and structures have member tables of their own, which the writer never makes.
    if (ReadU16(t + type + 8) > 1 || ReadU16(t + type + 10) != 0) return "constant members";
    if (defaults != 0) return "constant default value";
  }
  return "";
}

}  // namespace

bool AddConstants(std::vector<uint32_t>& tokens, const std::vector<ShaderConstant>& constants,
                  const std::vector<ShaderDef>& defs, std::string* why) {
  // The size is tested first, so tokens[0] and back() exist. On failure tokens is unchanged, as
  // the only insert comes after the last check.
  if (tokens.size() < 2 || !IsShaderVersion(tokens[0]) || tokens.back() != kEndToken) {
    *why = "the assembler gave no Direct3D 9 shader";
    return false;
  }
  const uint32_t version = tokens[0];
  std::vector<uint32_t> inserted;
  if (!constants.empty()) {
    std::vector<uint8_t> table = ConstantTable(version, constants);
    // The comment's length includes the tag but not the comment token: a table of 100 bytes gives
    // 1 + 25 = 26.
    size_t dwords = 1 + table.size() / 4;
    if (dwords > kMaxCommentDwords) {
      *why = "too many shader constants";
      return false;
    }
    inserted.push_back(kCommentOpcode | uint32_t(dwords) << 16);
    inserted.push_back(kCtab);
    for (size_t i = 0; i < table.size(); i += 4) inserted.push_back(ReadU32(table.data() + i));
  }
  const uint32_t major = (version >> 8) & 0xFF;
  for (const ShaderDef& d : defs) {
    // From version 2 on an instruction token carries its length.
    inserted.push_back(kDefOpcode | (major >= 2 ? 5u << 24 : 0u));
    inserted.push_back(0xA00F0000u | (d.reg & 0x7FF));  // c#, all four components
    for (float v : d.values) {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      inserted.push_back(bits);
    }
  }
  tokens.insert(tokens.begin() + 1, inserted.begin(), inserted.end());
  return true;
}

std::string CheckShader(const uint8_t* code, size_t size) {
  if (size < 8 || size % 4) return "shader size";
  const size_t n = size / 4;
  if (!IsShaderVersion(ReadU32(code))) return "shader version";
  for (size_t i = 1; i < n; ++i) {
    uint32_t t = ReadU32(code + i * 4);
    if (t == kEndToken) return i + 1 == n ? "" : "data after the shader's end";
    if ((t & 0xFFFF) != kCommentOpcode) continue;
    size_t dwords = (t >> 16) & 0x7FFF;
    if (dwords > n - i - 1) return "shader comment beyond the code";
    if (dwords >= 1 && ReadU32(code + (i + 1) * 4) == kCtab) {
      // Skips the comment token and the tag, so the size passed is one dword less than the
      // comment's.
      std::string bad = CheckConstantTable(code + (i + 2) * 4, (dwords - 1) * 4);
      if (!bad.empty()) return bad;
    }
    // The loop's own ++i then steps past the last comment dword.
    i += dwords;
  }
  return "shader without its end";
}

}  // namespace fx2
