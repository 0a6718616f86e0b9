// Replays the decoder's minimised fuzzing corpus under the sanitizers.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "decode_harness.h"

TEST(DecoderCorpus, EveryInputDecodesWithinItsBuffers) {
  DIR* dir = opendir(SCRIPTLINK_CORPUS_DIR);
  ASSERT_NE(dir, nullptr);
  int files = 0;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(std::string(SCRIPTLINK_CORPUS_DIR) + "/" + e->d_name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken invariant aborts the whole process here, so no expectation follows the call.
    DecodeFuzzInput(bytes.data(), bytes.size());
    ++files;
  }
  closedir(dir);
  // A folder without inputs would otherwise pass having decoded nothing.
  EXPECT_GT(files, 0);
}
