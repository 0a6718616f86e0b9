/*
 * Reads names out of a PE file's raw bytes, without loading it as a module. PeFile checks the
 * headers and keeps the offsets; the three readers then go through it, the first two turning
 * virtual addresses into file offsets because the file is laid out by raw offset, not as in
 * memory. A file that fails the checks gives an empty result. An offset of 0 stands for an address
 * that no section covers.
 */
#include "test_support/pe_exports.h"

#include <cstdlib>
#include <cstring>

#include "common/byte_reader.h"
#include "test_support/files.h"

namespace dvtest {
namespace {

// A PE file in memory: the data directories and the file offset of a virtual address.
struct PeFile {
  Bytes file;
  // File offsets of the optional header and of the section table behind it, set by Load.
  uint32_t opt = 0, secTable = 0;
  uint16_t sections = 0;
  uint32_t symbols = 0, symbolTable = 0;

  bool Load(const std::string& path) {
    if (!ReadBytes(path, file) || file.size() < 0x40) return false;
    const uint8_t* b = file.data();
    uint32_t pe = dv::LoadU32(b + 0x3C);
    // The optional header starts at pe + 24 and its directories 96 bytes further, so 0x88 = 24 +
    // 96 + 16 leaves room for the first two directories, the exports and the imports.
    if (pe + 0x88 > file.size() || std::memcmp(b + pe, "PE\0\0", 4) != 0) return false;
    sections = dv::LoadU16(b + pe + 6);
    symbolTable = dv::LoadU32(b + pe + 12);
    symbols = dv::LoadU32(b + pe + 16);
    opt = pe + 24;
    secTable = opt + dv::LoadU16(b + pe + 20);
    return true;
  }
  // The 96 is the PE32 layout, that of 32-bit images. Load has checked the room for index 0 and 1
  // and no higher.
  uint32_t DirectoryRva(int index) const { return dv::LoadU32(file.data() + opt + 96 + 8 * index); }
  uint32_t ToOffset(uint32_t rva) const {
    for (uint16_t i = 0; i < sections; ++i) {
      if (secTable + i * 40 + 40 > file.size()) return 0;
      const uint8_t* s = file.data() + secTable + i * 40;
      uint32_t va = dv::LoadU32(s + 12), vsize = dv::LoadU32(s + 8), raw = dv::LoadU32(s + 20);
      // A section with va 0x1000 and raw 0x400 maps rva 0x1234 to 0x634.
      if (rva >= va && rva < va + vsize) return rva - va + raw;
    }
    return 0;
  }
  // The zero-terminated text at a virtual address, or "" outside the file.
  std::string Text(uint32_t rva) const {
    uint32_t off = ToOffset(rva);
    if (!off || off >= file.size()) return "";
    size_t n = strnlen(reinterpret_cast<const char*>(file.data() + off), file.size() - off);
    return std::string(reinterpret_cast<const char*>(file.data() + off), n);
  }
};

}  // namespace

std::vector<std::string> ReadExportNames(const std::string& path) {
  std::vector<std::string> names;
  PeFile pe;
  if (!pe.Load(path) || pe.DirectoryRva(0) == 0) return names;
  uint32_t dir = pe.ToOffset(pe.DirectoryRva(0));
  if (!dir || dir + 40 > pe.file.size()) return names;
  const uint8_t* b = pe.file.data();
  // Count and table of the names; an export by ordinal alone has no entry there and is not listed.
  uint32_t count = dv::LoadU32(b + dir + 24);
  uint32_t nameTable = pe.ToOffset(dv::LoadU32(b + dir + 32));
  for (uint32_t i = 0; i < count && nameTable + 4 * i + 4 <= pe.file.size(); ++i) {
    std::string name = pe.Text(dv::LoadU32(b + nameTable + 4 * i));
    if (name.empty()) break;
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> ReadImportedLibraries(const std::string& path) {
  std::vector<std::string> names;
  PeFile pe;
  if (!pe.Load(path) || pe.DirectoryRva(1) == 0) return names;
  uint32_t entry = pe.ToOffset(pe.DirectoryRva(1));
  // Import descriptors of 20 bytes, ended by one of zeros; the name's address is at +12.
  for (; entry && entry + 20 <= pe.file.size(); entry += 20) {
    uint32_t nameRva = dv::LoadU32(pe.file.data() + entry + 12);
    if (nameRva == 0) break;
    names.push_back(pe.Text(nameRva));
  }
  return names;
}

PeLayout ReadPeLayout(const std::string& path) {
  PeLayout layout;
  PeFile pe;
  if (!pe.Load(path)) return layout;
  for (uint16_t i = 0; i < pe.sections && pe.secTable + i * 40 + 40 <= pe.file.size(); ++i) {
    const char* raw = reinterpret_cast<const char*>(pe.file.data() + pe.secTable + i * 40);
    // The field is eight bytes, without a terminator when the name fills it.
    std::string name(raw, strnlen(raw, 8));
    // A long name is "/offset" into the strings that follow the symbol table.
    if (name.size() > 1 && name[0] == '/') {
      // A symbol takes 18 bytes: with the table at 4096 and 10 symbols, "/4" is read at 4096 + 180
      // + 4 = 4280.
      size_t at = size_t(pe.symbolTable) + size_t(pe.symbols) * 18 + std::strtoul(name.c_str() + 1, nullptr, 10);
      if (at < pe.file.size()) {
        const char* text = reinterpret_cast<const char*>(pe.file.data() + at);
        name.assign(text, strnlen(text, pe.file.size() - at));
      }
    }
    layout.sections.push_back(name);
  }
  layout.symbols = pe.symbols;
  layout.ok = true;
  return layout;
}

}  // namespace dvtest
