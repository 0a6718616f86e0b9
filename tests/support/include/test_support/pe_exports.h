#pragma once
#include <string>
#include <vector>

namespace dvtest {
// The names in the export table of a PE file, in table order; empty when it has none.
std::vector<std::string> ReadExportNames(const std::string& path);
// The libraries named in the import table of a PE file, in table order.
std::vector<std::string> ReadImportedLibraries(const std::string& path);
}  // namespace dvtest
