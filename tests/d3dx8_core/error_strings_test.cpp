// Result-code texts: lookup, unknown codes and buffers of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "d3dx8.h"

namespace {

// Fetches the text of a result code into a buffer of 256 bytes and hands it on as a string, so the
// tests can compare whole texts. Known codes must give their name, a colon and a description, and
// unknown ones their value in hexadecimal. The buffer test calls the function directly, because
// there the size is what varies.
std::string TextOf(HRESULT code) {
  char buffer[256];
  EXPECT_EQ(D3DXGetErrorStringA(code, buffer, sizeof(buffer)), D3D_OK);
  return buffer;
}

TEST(ErrorStrings, KnownCodesNameThemselves) {
  struct Case {
    HRESULT code;
    const char* name;
  } cases[] = {
      {D3D_OK, "S_OK"},
      {E_FAIL, "E_FAIL"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
      {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
      {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
      {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
      {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
      {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
      {D3DERR_DRIVERINVALIDCALL, "D3DERR_DRIVERINVALIDCALL"},
      {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA"},
      {D3DXERR_INVALIDMESH, "D3DXERR_INVALIDMESH"},
      {D3DXERR_LOADEDMESHASNODATA, "D3DXERR_LOADEDMESHASNODATA"},
  };
  for (const Case& c : cases) {
    std::string text = TextOf(c.code);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The next check asks for at least four characters of description after the colon and
    // space.
    EXPECT_EQ(text.rfind(std::string(c.name) + ": ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string(c.name).size() + 5) << text;
  }
  EXPECT_EQ(TextOf(D3DERR_DEVICELOST), "D3DERR_DEVICELOST: the device is lost and cannot be reset yet");
}

TEST(ErrorStrings, UnknownCodesShowTheirValue) {
  EXPECT_EQ(TextOf(static_cast<HRESULT>(0x8123ABCD)), "Unknown error 0x8123ABCD");
  // The value is put together from its parts: severity 1 gives 0x80000000, facility 0x876 gives
  // 0x08760000 and 1234 is 0x04D2, together 0x887604D2.
  EXPECT_EQ(TextOf(MAKE_HRESULT(1, 0x876, 1234)), "Unknown error 0x887604D2");
}

TEST(ErrorStrings, NeverWritesPastTheBufferAndAlwaysTerminates) {
  const std::string full = TextOf(D3DERR_INVALIDCALL);
  // Runs from room for the terminator alone to one byte more than needed. A size of 5 keeps four
  // characters, "D3DE", and a cut text still counts as success.
  for (UINT size = 1; size <= full.size() + 2; ++size) {
    char buffer[128];
    memset(buffer, '#', sizeof(buffer));
    ASSERT_EQ(D3DXGetErrorStringA(D3DERR_INVALIDCALL, buffer, size), D3D_OK);
    size_t kept = std::min<size_t>(size - 1, full.size());
    EXPECT_EQ(std::string(buffer), full.substr(0, kept)) << size;
    // Position kept holds the terminator, so the bytes after it must still be the filler, even
    // those within the given size.
    for (size_t i = kept + 1; i < sizeof(buffer); ++i) ASSERT_EQ(buffer[i], '#') << size;
  }
  char buffer[4] = "abc";
  EXPECT_EQ(D3DXGetErrorStringA(E_FAIL, buffer, 0), D3DERR_INVALIDCALL);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(D3DXGetErrorStringA(E_FAIL, nullptr, 16), D3DERR_INVALIDCALL);
}

}  // namespace
