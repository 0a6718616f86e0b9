/*
 * Turns names into paths under the build directory and hands out emptied temporary folders there
 * for tests to write in.
 */
#include "test_support/paths.h"

#include "test_support/files.h"

namespace dvtest {

std::string BuildPath(const std::string& relative) { return std::string(DV_BUILD_DIR_W) + "\\" + relative; }

std::string FreshTempDir(const std::string& name) {
  std::string dir = BuildPath("tests\\tmp\\" + name);
  RemoveTree(dir);
  MakeDirs(dir);
  return dir;
}

}  // namespace dvtest
