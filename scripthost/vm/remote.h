#pragma once
// A typed snapshot of one record in the game's memory. The extension functions set the
// address and read fields through get(); the record is read again only when the address
// changes, never because the game changed it.
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "vm/virtual_machine.h"

// Raised when a record cannot be read; the extension function that asked catches it.
struct REMOTEREADERROR : std::runtime_error {
  explicit REMOTEREADERROR(uint32_t address) : std::runtime_error("remote read failed"), address(address) {}
  uint32_t address;
};

template <class Record, uint32_t Size = sizeof(Record)>
class REMOTE {
 public:
  static_assert(sizeof(Record) <= Size, "the copy holds the whole record");
  explicit REMOTE(VIRTUALMACHINE* machine, uint32_t address = 0) : address(address), machine_(machine) {}

  uint32_t address = 0;

  // The copy, or null when the address is 0 (a pointer-sized view raises instead: a null
  // pointer is never a record there).
  Record* get() {
    if (address == 0) {
      if (Size == 4) throw REMOTEREADERROR(0);
      return nullptr;
    }
    if (address != loaded_) {
      if (!machine_->ReadMem(address, copy_, Size)) throw REMOTEREADERROR(address);
      loaded_ = address;
    }
    return reinterpret_cast<Record*>(copy_);
  }

 private:
  uint32_t loaded_ = 0;
  alignas(Record) uint8_t copy_[Size] = {};
  VIRTUALMACHINE* machine_;
};
