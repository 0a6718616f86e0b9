#pragma once
// Game memory for machine tests: blocks of bytes at game addresses; a read or write must
// lie inside one block, anything else fails like an unmapped page of the game.
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "vm/address_space.h"
#include "vm/korv_machine.h"

class FakeGameMemory : public ADDRESSSPACE {
 public:
  // Shared with the test; the machine owns the region object.
  std::map<uint32_t, std::vector<uint8_t>>* blocks;
  explicit FakeGameMemory(std::map<uint32_t, std::vector<uint8_t>>* b) : blocks(b) {}
  bool Read(uint32_t offset, void* destination, uint32_t length) override {
    uint8_t* p = Find(offset + kGeneralMemBase, length);
    if (!p) return false;
    if (length) std::memcpy(destination, p, length);
    return true;
  }
  bool Write(uint32_t offset, const void* source, uint32_t length) override {
    uint8_t* p = Find(offset + kGeneralMemBase, length);
    if (!p) return false;
    if (length) std::memcpy(p, source, length);
    return true;
  }
  uint32_t Size() override { return kGeneralMemSize; }

 private:
  uint8_t* Find(uint64_t address, uint32_t length) {
    auto it = blocks->upper_bound(static_cast<uint32_t>(address));
    if (it == blocks->begin()) return nullptr;
    --it;
    if (address + length > it->first + static_cast<uint64_t>(it->second.size())) return nullptr;
    return it->second.data() + (address - it->first);
  }
};

// A machine over fake game memory, with helpers to place words and read the stack.
struct MachineFixture {
  static constexpr uint32_t kImageBase = 0x400000;
  std::map<uint32_t, std::vector<uint8_t>> game;
  KORVMACHINE machine{nullptr, kImageBase, new FakeGameMemory(&game)};

  void Map(uint32_t address, uint32_t size) { game[address].assign(size, 0); }
  void PutWord(uint32_t address, uint32_t v) { machine.WriteMem(address, &v, 4); }
  uint32_t Word(uint32_t address) {
    uint32_t v = 0xDEADBEEF;
    machine.ReadMem(address, &v, 4);
    return v;
  }
  uint32_t Sp() {
    uint32_t sp = 0;
    machine.GetRegister(18, sp);
    return sp;
  }
  uint32_t Ip() {
    uint32_t ip = 0;
    machine.GetRegister(17, ip);
    return ip;
  }
  // Words on the stack, top first.
  std::vector<uint32_t> Stack() {
    std::vector<uint32_t> out;
    for (uint64_t a = Sp(); a != 0 && a >= kStackMemBase && a < 0x100000000ull; a += 4) {
      out.push_back(Word(static_cast<uint32_t>(a)));
    }
    return out;
  }
  void LoadCode(const std::vector<uint8_t>& code, uint32_t at = 0) {
    machine.WriteMem(at, code.data(), static_cast<uint32_t>(code.size()));
    machine.SetRegister(17, at);
  }
};

inline uint32_t FloatBits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}
inline float BitsFloat(uint32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
