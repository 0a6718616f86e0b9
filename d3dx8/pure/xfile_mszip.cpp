// MSZIP bodies of compressed .x files, inflated and deflated with zlib's raw deflate.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "common/byte_reader.h"
#include "d3dx8pure/xfile_format.h"

namespace d3dx8pure {

namespace {

constexpr uint8_t kSignature[2] = {'C', 'K'};

class Inflater {
 public:
  Inflater() { ok_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  // Inflates one block to exactly `expected` bytes appended to `out`, with the output so
  // far as its history.
  bool Block(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out) {
    if (!ok_ || inflateReset(&z_) != Z_OK) return false;
    const size_t history = std::min(out.size(), kMszipBlockBytes);
    if (history && inflateSetDictionary(&z_, out.data() + out.size() - history, uInt(history)) != Z_OK) return false;
    const size_t start = out.size();
    out.resize(start + expected);
    z_.next_in = const_cast<Bytef*>(data);
    z_.avail_in = uInt(size);
    z_.next_out = out.data() + start;
    z_.avail_out = uInt(expected);
    const int r = inflate(&z_, Z_FINISH);
    // The block must end its deflate stream exactly where its stated size says.
    return r == Z_STREAM_END && z_.avail_out == 0;
  }

 private:
  z_stream z_{};
  bool ok_ = false;
};

}  // namespace

bool InflateMszip(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  dv::ByteReader r(data, size);
  uint32_t total = 0;
  if (!r.u32(total) || total < kXHeaderSize) return false;
  const size_t body = total - kXHeaderSize;
  if (body > kMaxXBodyBytes) return false;
  // Nothing is reserved on the file's word: the output grows only as blocks inflate.
  Inflater inflater;
  while (out.size() < body) {
    uint16_t inflated = 0, stored = 0;
    if (!r.u16(inflated) || !r.u16(stored)) return false;
    if (inflated == 0 || inflated > kMszipBlockBytes || out.size() + inflated > body) return false;
    const uint8_t* block = r.peek(stored);
    if (!block || stored < 2 || std::memcmp(block, kSignature, 2) != 0) return false;
    if (!inflater.Block(block + 2, stored - 2u, inflated, out)) return false;
    r.skip(stored);
  }
  return true;
}

bool DeflateMszip(const uint8_t* body, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  if (size > kMaxXBodyBytes) return false;
  const uint32_t total = uint32_t(size + kXHeaderSize);
  out.insert(out.end(), {uint8_t(total), uint8_t(total >> 8), uint8_t(total >> 16), uint8_t(total >> 24)});
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  bool ok = true;
  std::vector<uint8_t> packed(deflateBound(&z, kMszipBlockBytes) + 2);
  for (size_t at = 0; at < size && ok; at += kMszipBlockBytes) {
    const size_t n = std::min(kMszipBlockBytes, size - at);
    ok = deflateReset(&z) == Z_OK;
    z.next_in = const_cast<Bytef*>(body + at);
    z.avail_in = uInt(n);
    z.next_out = packed.data() + 2;
    z.avail_out = uInt(packed.size() - 2);
    ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
    const size_t stored = packed.size() - z.avail_out;
    // A stored size is a WORD; a block of incompressible data still fits (32 KB + a little).
    ok = ok && stored <= 0xFFFF;
    if (!ok) break;
    packed[0] = kSignature[0];
    packed[1] = kSignature[1];
    const uint16_t inflated = uint16_t(n);
    out.insert(out.end(), {uint8_t(inflated), uint8_t(inflated >> 8), uint8_t(stored), uint8_t(stored >> 8)});
    out.insert(out.end(), packed.begin(), packed.begin() + ptrdiff_t(stored));
  }
  deflateEnd(&z);
  return ok;
}

}  // namespace d3dx8pure
