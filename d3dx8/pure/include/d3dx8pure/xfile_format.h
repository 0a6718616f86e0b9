#pragma once
// DirectX .x files: the 16-byte header, the MSZIP compression of the body, and the tree of
// data objects a text or binary body holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace d3dx8pure {

enum class XEncoding { Text, Binary };

struct XHeader {
  XEncoding encoding = XEncoding::Text;
  bool compressed = false;
  uint32_t floatBits = 32;  // 32 or 64
};

constexpr size_t kXHeaderSize = 16;
// Bodies larger than this (stored or inflated) are refused: far beyond any mesh a game draws,
// and it bounds what the parsed numbers take (at most four times the body).
constexpr size_t kMaxXBodyBytes = 256u * 1024 * 1024;
// MSZIP blocks inflate to at most this much each.
constexpr size_t kMszipBlockBytes = 32768;
// Data objects nest at most this deep.
constexpr int kMaxXDepth = 64;

// "xof 0302txt 0032": magic, version 03xx, encoding (txt, bin, tzip, bzip), float size.
bool ReadXHeader(const uint8_t* data, size_t size, XHeader& out);
std::string XHeaderText(XEncoding encoding, bool compressed);

// A compressed body: the inflated size (header included) as a DWORD, then blocks of a WORD
// inflated size, a WORD stored size and 'CK' plus raw deflate data, each block starting
// with the last 32 KB of the output before it as its history. False for anything damaged
// or for output that would pass kMaxXBodyBytes; `out` holds the body without the header.
bool InflateMszip(const uint8_t* data, size_t size, std::vector<uint8_t>& out);
// Blocks of kMszipBlockBytes, each deflated without history so that readers which start
// every block afresh read them too. `body` excludes the header; the result starts with the
// size DWORD.
bool DeflateMszip(const uint8_t* body, size_t size, std::vector<uint8_t>& out);

// A data object: its template's name, its own name (may be empty), the numbers and strings
// of its members in file order, and its nested objects and references (`{ name }`) in file
// order.
struct XObject {
  std::string type;
  std::string name;
  bool reference = false;  // a `{ name }` inside another object: only `name` is set
  std::vector<double> numbers;
  std::vector<std::string> strings;
  std::vector<XObject> children;
};

// The top-level data objects of a whole file (header included, compressed or not).
// Template declarations are skipped. False, with a short reason, for anything it cannot
// read whole.
bool ParseXFile(const uint8_t* data, size_t size, std::vector<XObject>& out, std::string* error = nullptr);

}  // namespace d3dx8pure
