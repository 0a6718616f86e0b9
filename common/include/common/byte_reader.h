/*
 * Walks a cursor over memory it does not own, which must outlive the reader. The typed reads go
 * through bytes(), which checks the length before it copies and advances. The cursor never passes
 * size_, and remaining() relies on that. The free functions below do the same byte assembly
 * without a cursor.
 */
#pragma once
// Bounds-checked little-endian reads over a byte span. Every read either succeeds
// completely or reports failure; nothing is read past the end.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dv {

class ByteReader {
 public:
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}

  size_t size() const { return size_; }
  size_t pos() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }
  bool seek(size_t p) {
    if (p > size_) return false;
    pos_ = p;
    return true;
  }
  bool skip(size_t n) {
    // Comparing with what remains avoids pos_ + n, which could wrap for a huge n.
    if (n > remaining()) return false;
    pos_ += n;
    return true;
  }
  bool bytes(void* out, size_t n) {
    if (n > remaining()) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  // Leaves the cursor where it is; the pointer is good for n bytes.
  const uint8_t* peek(size_t n) const { return n <= remaining() ? data_ + pos_ : nullptr; }
  bool u8(uint8_t& v) { return bytes(&v, 1); }
  bool u16(uint16_t& v) {
    uint8_t b[2];
    // On failure neither v nor the cursor changes.
    if (!bytes(b, 2)) return false;
    v = uint16_t(b[0] | (b[1] << 8));
    return true;
  }
  bool u32(uint32_t& v) {
    uint8_t b[4];
    if (!bytes(b, 4)) return false;
    // Each byte is widened to unsigned first, since shifting a promoted int by 24 could reach its
    // sign bit.
    v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
  }
  bool f32(float& v) {
    uint32_t u;
    if (!u32(u)) return false;
    std::memcpy(&v, &u, 4);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// No bounds check: the caller must guarantee four readable bytes, at any alignment.
inline uint32_t LoadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t LoadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Stores 0x12345678 as 78 56 34 12, whatever the host's byte order.
inline void StoreU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline void StoreU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

}  // namespace dv
