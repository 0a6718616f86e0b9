// The log file: exact texts, no second formatting, long texts cut inside the buffers.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "scripthost_messages.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "win/korv_script_extender.h"
#include "win/log.h"

namespace {

TEST(Log, WritesTextsAsFormattedOnce) {
  std::string dir = dvtest::FreshTempDir("scripthost_log");
  char previous[MAX_PATH];
  GetCurrentDirectoryA(sizeof(previous), previous);
  SetCurrentDirectoryA(dir.c_str());
  ASSERT_TRUE(LOG::open());
  {
    KORVSCRIPTEXTENDER extender;
    extender.print("%s", "50%d done\n");  // the percent sign reaches the file as it is
    extender.print("%s", std::string(2000, 'x').c_str());
    LOG::log(nullptr);
  }
  LOG::close();
  SetCurrentDirectoryA(previous);
  dvtest::Bytes bytes;
  ASSERT_TRUE(dvtest::ReadBytes(dir + "\\" + msg::kLogFileName, bytes));
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, "50%d done\n" + std::string(511, 'x') + msg::kLogNullFormat);
}

}  // namespace
