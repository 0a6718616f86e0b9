// A fuzz target's entry without the fuzzer: every file of the folders (or the files) named
// on the command line, in name order, once each. A crash or a sanitizer report ends the run
// with the input's name on the line before it; an empty or missing folder fails, so a corpus
// that went missing cannot pass as replayed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  size_t replayed = 0;
  for (int a = 1; a < argc; ++a) {
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(argv[a], error)) {
      for (const auto& entry : fs::directory_iterator(argv[a], error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(argv[a], error)) {
      files.push_back(argv[a]);
    }
    if (files.empty()) {
      std::fprintf(stderr, "fuzz replay: no inputs in %s\n", argv[a]);
      return 1;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::fprintf(stderr, "fuzz replay: %s\n", file.c_str());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Exactly its size on the heap, so a read one byte past the input is caught; an empty
      // input still gets a valid pointer, as under the fuzzer.
      static uint8_t none;
      LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::printf("fuzz replay: %zu inputs\n", replayed);
  return replayed ? 0 : 1;
}
