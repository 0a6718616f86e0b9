#pragma once
// One region of the machine's flat 32-bit address space. Offsets are relative to the
// region's start; every operation reports failure by returning false.
#include <cstdint>

class ADDRESSSPACE {
 public:
  virtual ~ADDRESSSPACE() = default;
  virtual bool Read(uint32_t offset, void* destination, uint32_t length) = 0;
  virtual bool Write(uint32_t offset, const void* source, uint32_t length) = 0;
  virtual uint32_t Size() = 0;
};

// The read and write strategies of the region walk: the walk is written once and the
// accessor decides which way the bytes go.
class MEMACCESSOR {
 public:
  virtual ~MEMACCESSOR() = default;
  virtual bool Access(ADDRESSSPACE& region, uint32_t offset, void* buffer, uint32_t length) = 0;
};

class MEMREADER : public MEMACCESSOR {
 public:
  bool Access(ADDRESSSPACE& region, uint32_t offset, void* buffer, uint32_t length) override {
    return region.Read(offset, buffer, length);
  }
};

class MEMWRITER : public MEMACCESSOR {
 public:
  bool Access(ADDRESSSPACE& region, uint32_t offset, void* buffer, uint32_t length) override {
    return region.Write(offset, buffer, length);
  }
};
