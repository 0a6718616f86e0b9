#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {
// The names in the export table of a PE file, in table order; empty when it has none.
std::vector<std::string> ReadExportNames(const std::string& path);
// The libraries named in the import table of a PE file, in table order.
std::vector<std::string> ReadImportedLibraries(const std::string& path);
// The section names of a PE file (long ones looked up in the strings behind the symbol table)
// and how many symbols its header counts.
struct PeLayout {
  bool ok = false;
  std::vector<std::string> sections;
  uint32_t symbols = 0;
};
PeLayout ReadPeLayout(const std::string& path);
}  // namespace dvtest
