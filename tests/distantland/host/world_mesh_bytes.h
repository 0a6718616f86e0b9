#pragma once
// World mesh files for the tests and the fuzz seeds: a header, vertices on a line, and
// triangles whose indices run over the vertices.
#include <cstring>
#include <vector>

#include "distantland/distant_mesh_format.h"

inline std::vector<uint8_t> WorldMeshBytes(uint32_t vertices, uint32_t triangles, bool wide) {
  std::vector<uint8_t> file(kWorldHeaderBytes + size_t(vertices) * 32 + size_t(triangles) * 3 * (wide ? 4 : 2));
  std::memcpy(file.data(), &vertices, 4);
  std::memcpy(file.data() + 4, &triangles, 4);
  uint8_t* at = file.data() + kWorldHeaderBytes;
  for (uint32_t v = 0; v < vertices; ++v, at += 32) {
    DistantVertex d{float(v), 0, 0, 0, 0, 1, 0, 0};
    std::memcpy(at, &d, 32);
  }
  for (uint32_t i = 0; i < triangles * 3; ++i) {
    const uint32_t index = i % vertices;
    std::memcpy(at, &index, wide ? 4 : 2);
    at += wide ? 4 : 2;
  }
  return file;
}

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  bool Read(void* out, size_t n) override {
    if (n > left_) return false;
    std::memcpy(out, data_, n);
    data_ += n;
    left_ -= n;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t left_;
};
