#pragma once
// In-process fixture: a fresh game folder as the working folder, and a device made through
// the proxy's CreateDevice on the system runtime, so the chain is loaded as the game would
// have it loaded.
#include <gtest/gtest.h>

#include <d3d8.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/graphics_settings.h"
#include "test_support/files.h"

namespace chaintest {

constexpr UINT kWidth = 320, kHeight = 240;

class ChainDevice : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The list file of the game folder; names are written each followed by a zero byte.
  void WriteList(const std::vector<std::string>& names);
  void WriteFile(const std::string& relative, const std::string& text);
  // ResetProxyState was done in SetUp; `settings` holds what the test set since.
  void Create();
  // A scene that clears the back buffer (its right half to rightHalf), then the proxy's Present.
  void Frame(D3DCOLOR colour) { Frame(colour, colour); }
  void Frame(D3DCOLOR colour, D3DCOLOR rightHalf);
  uint32_t Pixel(IDirect3DSurface8* surface, UINT x = 100, UINT y = 100);

  std::string folder;
  IDirect3DDevice8* device = nullptr;  // the DeviceProxy
 private:
  IDirect3D8* proxy = nullptr;
  char previousFolder[MAX_PATH] = {};
};

}  // namespace chaintest
