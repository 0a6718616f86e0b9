#pragma once
// The end-to-end tests run each case with the builds of both back-ends: the Direct3D 8 builds
// on the system's Direct3D 8 runtime, the Direct3D 9 builds behind the Direct3D 8 interfaces on
// Direct3D 9. Where a difference is the back-end's own, the case says so with D3D9().
#include <gtest/gtest.h>

#include <string>

namespace dvtest {

class BackEndTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string BackEnd() const { return GetParam(); }
  std::string Full() const { return BackEnd() + "-full"; }
  std::string Reduced() const { return BackEnd() + "-reduced"; }
  bool D3D9() const { return BackEnd() == "dx9"; }
  // A game folder of the case for this back-end.
  std::string Name(const std::string& base) const { return base + "_" + BackEnd(); }
};

}  // namespace dvtest

#define DV_FOR_BOTH_BACK_ENDS(Suite) \
  INSTANTIATE_TEST_SUITE_P(BackEnds, Suite, ::testing::Values("dx8", "dx9"), \
                           [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); })
