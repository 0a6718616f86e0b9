#pragma once
#include <string>

namespace dvtest {
// A path below the build tree, given with backslashes ("dist\\dx8-full\\d3d8.dll").
std::string BuildPath(const std::string& relative);
// A fresh, empty folder below the build tree for one test (removed and made again).
std::string FreshTempDir(const std::string& name);
}  // namespace dvtest
