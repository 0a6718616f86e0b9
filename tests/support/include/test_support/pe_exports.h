#pragma once
#include <string>
#include <vector>

namespace dvtest {
// The names in the export table of a PE file, in table order; empty when it has none.
std::vector<std::string> ReadExportNames(const std::string& path);
}  // namespace dvtest
