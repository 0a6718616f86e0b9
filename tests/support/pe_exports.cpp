#include "test_support/pe_exports.h"

#include <cstring>

#include "common/byte_reader.h"
#include "test_support/files.h"

namespace dvtest {

std::vector<std::string> ReadExportNames(const std::string& path) {
  std::vector<std::string> names;
  Bytes file;
  if (!ReadBytes(path, file) || file.size() < 0x40) return names;
  const uint8_t* b = file.data();
  uint32_t pe = dv::LoadU32(b + 0x3C);
  if (pe + 0x78 + 8 > file.size() || std::memcmp(b + pe, "PE\0\0", 4) != 0) return names;
  uint16_t sections = dv::LoadU16(b + pe + 6);
  uint16_t optSize = dv::LoadU16(b + pe + 20);
  uint32_t opt = pe + 24;
  uint32_t exportRva = dv::LoadU32(b + opt + 96);
  if (exportRva == 0) return names;
  uint32_t secTable = opt + optSize;
  auto toOffset = [&](uint32_t rva) -> uint32_t {
    for (uint16_t i = 0; i < sections; ++i) {
      const uint8_t* s = b + secTable + i * 40;
      if (secTable + i * 40 + 40 > file.size()) return 0;
      uint32_t va = dv::LoadU32(s + 12), vsize = dv::LoadU32(s + 8), raw = dv::LoadU32(s + 20);
      if (rva >= va && rva < va + vsize) return rva - va + raw;
    }
    return 0;
  };
  uint32_t dir = toOffset(exportRva);
  if (!dir || dir + 40 > file.size()) return names;
  uint32_t count = dv::LoadU32(b + dir + 24);
  uint32_t nameTable = toOffset(dv::LoadU32(b + dir + 32));
  for (uint32_t i = 0; i < count && nameTable + 4 * i + 4 <= file.size(); ++i) {
    uint32_t off = toOffset(dv::LoadU32(b + nameTable + 4 * i));
    if (!off || off >= file.size()) break;
    names.emplace_back(reinterpret_cast<const char*>(b + off));
  }
  return names;
}

}  // namespace dvtest
