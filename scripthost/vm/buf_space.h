#pragma once
// A 64 KiB region backed by the program's own memory (the script copy and the stack).
#include <cstdint>
#include <vector>

#include "vm/address_space.h"

class BUFSPACE : public ADDRESSSPACE {
 public:
  static constexpr uint32_t kSize = 0x10000;
  BUFSPACE() : buffer_(kSize, 0) {}
  bool Read(uint32_t offset, void* destination, uint32_t length) override;
  bool Write(uint32_t offset, const void* source, uint32_t length) override;
  uint32_t Size() override { return kSize; }
  // Zeroes the region from offset to its end.
  void Clear(uint32_t offset);

 private:
  bool Fits(uint32_t offset, uint32_t length) const {
    return static_cast<uint64_t>(offset) + length <= kSize;
  }
  std::vector<uint8_t> buffer_;
};
