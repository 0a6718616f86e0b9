// The fuzz corpus replayed through each fuzz target's body under the sanitizers: every kept
// input (named seeds, inputs the fuzzer kept, past crash inputs) runs to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "d3dx8pure/xfile_format.h"
#include "d3dx8pure/xfile_mesh.h"

// The fuzz sources take their entry name from FUZZ_ENTRY; distinct names let the four bodies link
// into one program.
extern "C" int Fuzz_xfile(const uint8_t*, size_t);
extern "C" int Fuzz_mszip(const uint8_t*, size_t);
extern "C" int Fuzz_mesh_ops(const uint8_t*, size_t);
extern "C" int Fuzz_normal_map(const uint8_t*, size_t);

namespace {

// Looks only at the folder itself, not below it; directory_iterator throws if the folder does not
// exist.
std::vector<std::filesystem::path> Files(const char* target) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(MESH_CORPUS_DIR) / target))
    if (e.is_regular_file()) out.push_back(e.path());
  return out;
}

std::vector<uint8_t> Read(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  // A file that cannot be opened reads as an empty vector, not an error.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(MeshCorpus, EveryTargetRunsItsCorpus) {
  const struct {
    const char* name;
    int (*body)(const uint8_t*, size_t);
  } targets[] = {{"xfile", Fuzz_xfile}, {"mszip", Fuzz_mszip}, {"mesh_ops", Fuzz_mesh_ops},
                 {"normal_map", Fuzz_normal_map}};
  for (const auto& t : targets) {
    const std::vector<std::filesystem::path> files = Files(t.name);
    // Without this, an empty folder would pass with nothing run.
    EXPECT_FALSE(files.empty()) << t.name;
    for (const auto& p : files) {
      SCOPED_TRACE(p.string());
      const std::vector<uint8_t> bytes = Read(p);
      // The result is ignored: a body reports a broken invariant by aborting, which ends the whole
      // test program.
      t.body(bytes.data(), bytes.size());
    }
  }
}

TEST(MeshCorpus, XFileSeedsLoad) {
  for (const auto& p : Files("xfile")) {
    // rfind from position 0 is a prefix test: "seed_a" gives 0 and is loaded, "old_seed_a" gives
    // npos and is skipped. Only seeds must parse; other inputs may be refused.
    if (p.filename().string().rfind("seed_", 0) != 0) continue;
    const std::vector<uint8_t> bytes = Read(p);
    std::vector<d3dx8pure::XObject> roots;
    d3dx8pure::XMesh mesh;
    std::string error;
    EXPECT_TRUE(d3dx8pure::ParseXFile(bytes.data(), bytes.size(), roots, &error) &&
                d3dx8pure::BuildXMesh(roots, mesh, &error))
        << p << ": " << error;
  }
}

}  // namespace
