// Replays every input of the fuzz corpus through the machine: none may crash or hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "step_harness.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

namespace {

// A directory that cannot be opened gives an empty list rather than an error; the size check in
// the test turns that into a failure.
std::vector<std::string> CorpusFiles() {
  std::vector<std::string> out;
  const std::string dir = SCRIPTHOST_CORPUS_DIR;
#ifdef _WIN32
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + "\\" + found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
#else
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      // Skipping names that start with a dot drops the "." and ".." entries that readdir returns.
      if (e->d_name[0] != '.') out.push_back(dir + "/" + e->d_name);
    }
    closedir(d);
  }
#endif
  return out;
}

TEST(FuzzCorpus, EveryInputRunsToItsEnd) {
  std::vector<std::string> files = CorpusFiles();
  // Without this floor, an empty or misplaced corpus directory would leave the loop below with
  // almost nothing to replay.
  ASSERT_GT(files.size(), 10u) << SCRIPTHOST_CORPUS_DIR;
  int steps = 0;
  for (const std::string& path : files) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) data.insert(data.end(), buffer, buffer + n);
    std::fclose(f);
    // An empty file is replayed too, as size 0, and data.data() may then be null.
    steps += RunStepInput(data.data(), data.size());
  }
  EXPECT_GT(steps, 0);  // the corpus reaches the instructions, not only the decoder's refusals
}

}  // namespace
