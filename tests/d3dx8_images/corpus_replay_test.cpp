// Every file the fuzzers kept (valid seeds, damaged inputs, past crash inputs) goes through
// the readers and the Direct3D glue here, in the shipped build under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "d3dx8.h"
#include "d3dx8pure/image_file.h"
#include "device8.h"
#include "test_support/files.h"

namespace {

// Subdirectories, including the "." and ".." entries, are filtered out, so only plain file names
// come back, without the directory. A directory that is missing yields an empty list, which the
// caller turns into a test failure, so a wrong path cannot pass as an empty corpus.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return names;
}

TEST(CorpusReplay, EveryKeptInputIsHandled) {
  ASSERT_NE(imagetest::Device(), nullptr);
  IDirect3DSurface8* surface = nullptr;
  ASSERT_EQ(imagetest::Device()->CreateImageSurface(16, 16, D3DFMT_A8R8G8B8, &surface), D3D_OK);
  for (const char* decoder : {"dds", "tga", "bmp", "png", "jpg"}) {
    const std::string dir = std::string(IMAGE_CORPUS_W) + "\\" + decoder;
    const std::vector<std::string> names = FilesIn(dir);
    EXPECT_FALSE(names.empty()) << dir;
    for (const std::string& name : names) {
      dvtest::Bytes bytes;
      ASSERT_TRUE(dvtest::ReadBytes(dir + "\\" + name, bytes)) << name;
      d3dx8pure::DecodedFile file;
      // The reader's verdict on the raw bytes is the yardstick for the Direct3D call below.
      const bool decoded = d3dx8pure::ReadImageFile(bytes.data(), bytes.size(), file);
      // The seeds are sound files and must load; everything else only must not crash.
      if (name.rfind("seed_", 0) == 0) {
        EXPECT_TRUE(decoded) << decoder << "/" << name;
      }
      // Empty input still goes through the reader above, but an empty vector may have a null data
      // pointer, so the Direct3D calls are skipped.
      if (bytes.empty()) continue;
      HRESULT hr = D3DXLoadSurfaceFromFileInMemory(surface, nullptr, nullptr, bytes.data(), UINT(bytes.size()),
                                                   nullptr, D3DX_DEFAULT, 0, nullptr);
      // Both paths must agree in both directions: a damaged file refused by the reader must also
      // be refused here.
      EXPECT_EQ(SUCCEEDED(hr), decoded) << decoder << "/" << name;
      IDirect3DTexture8* texture = nullptr;
      hr = D3DXCreateTextureFromFileInMemoryEx(imagetest::Device(), bytes.data(), UINT(bytes.size()), 32, 32,
                                               D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT,
                                               D3DX_DEFAULT, 0, nullptr, nullptr, &texture);
      // Creation may succeed or fail; a texture that was made is dropped before the next file.
      if (texture) texture->Release();
    }
  }
  surface->Release();
}

}  // namespace
