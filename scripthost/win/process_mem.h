#pragma once
// A region backed by another process's memory: region offset + the region's own offset is
// the process address.
#include <windows.h>

#include <cstdint>

#include "vm/address_space.h"

class PROCESSMEM : public ADDRESSSPACE {
 public:
  PROCESSMEM(HANDLE process, uint32_t offset, uint32_t size) : process_(process), offset_(offset), size_(size) {}
  bool Read(uint32_t offset, void* destination, uint32_t length) override;
  bool Write(uint32_t offset, const void* source, uint32_t length) override;
  uint32_t Size() override { return size_; }
  virtual bool SetOffset(uint32_t offset) {
    offset_ = offset;
    return true;
  }

 private:
  HANDLE process_;
  uint32_t offset_;
  uint32_t size_;
};
