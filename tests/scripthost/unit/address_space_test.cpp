// Region registration and the walk that splits one access over the regions it touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_game_memory.h"
#include "vm/buf_space.h"
#include "vm/virtual_machine.h"

namespace {

// Records every transfer; fails the ones that reach a byte marked unreadable.
class RecordingSpace : public ADDRESSSPACE {
 public:
  RecordingSpace(uint32_t size, std::vector<std::pair<uint32_t, uint32_t>>* log, uint32_t badFrom = 0xFFFFFFFF)
      : size_(size), log_(log), badFrom_(badFrom) {}
  bool Read(uint32_t offset, void* d, uint32_t n) override {
    log_->push_back({offset, n});
    if (static_cast<uint64_t>(offset) + n > badFrom_) return false;
    std::memset(d, 0xAB, n);
    return true;
  }
  bool Write(uint32_t offset, const void*, uint32_t n) override { return Read(offset, nullptr, 0) || n; }
  uint32_t Size() override { return size_; }

 private:
  uint32_t size_;
  std::vector<std::pair<uint32_t, uint32_t>>* log_;
  uint32_t badFrom_;
};

class PlainMachine : public VIRTUALMACHINE {
 public:
  bool GetRegister(uint32_t, uint32_t& v) override { return v = 0, true; }
  bool SetRegister(uint32_t, uint32_t) override { return true; }
};

TEST(AddressSpace, OverlapRules) {
  struct Case {
    uint32_t base, size;
    bool accepted;
  } cases[] = {
      {0x1800, 0x1000, false},  // starts inside
      {0x0800, 0x1000, false},  // ends inside
      {0x0800, 0x2000, false},  // encloses
      {0x1000, 0x1000, false},  // the same range
      {0x2000, 0x1000, true},   // touches the end
      {0x0000, 0x1000, true},   // touches the start
      {0xFFFF0000, 0x10000, true},  // ends exactly at 2^32
  };
  std::vector<std::pair<uint32_t, uint32_t>> log;
  for (const Case& c : cases) {
    PlainMachine m;
    ASSERT_TRUE(m.AddAddressSpace(0x1000, new RecordingSpace(0x1000, &log)));
    RecordingSpace* region = new RecordingSpace(c.size, &log);
    EXPECT_EQ(m.AddAddressSpace(c.base, region), c.accepted) << std::hex << c.base;
    if (!c.accepted) delete region;
  }
  PlainMachine m;
  EXPECT_FALSE(m.AddAddressSpace(0, nullptr));
  RecordingSpace empty(0, &log);
  EXPECT_FALSE(m.AddAddressSpace(0, &empty));
}

TEST(AddressSpace, AccessSplitsOverRegionsAndNeedsEveryByteCovered) {
  std::vector<std::pair<uint32_t, uint32_t>> a, b, c;
  PlainMachine m;
  ASSERT_TRUE(m.AddAddressSpace(0x0000, new RecordingSpace(0x10, &a)));
  ASSERT_TRUE(m.AddAddressSpace(0x0010, new RecordingSpace(0x10, &b)));
  ASSERT_TRUE(m.AddAddressSpace(0x0020, new RecordingSpace(0x10, &c, 4)));
  uint8_t buffer[0x20] = {};

  // Starts in the first, ends in the second: two transfers.
  EXPECT_TRUE(m.ReadMem(0x0E, buffer, 4));
  EXPECT_EQ(a, (std::vector<std::pair<uint32_t, uint32_t>>{{0x0E, 2}}));
  EXPECT_EQ(b, (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 2}}));

  // Encloses the second: three transfers; the third region fails beyond its offset 4.
  a.clear(), b.clear();
  EXPECT_TRUE(m.ReadMem(0x08, buffer, 0x1C));
  EXPECT_EQ(b, (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 0x10}}));
  EXPECT_EQ(c, (std::vector<std::pair<uint32_t, uint32_t>>{{0x00, 4}}));
  c.clear();
  std::memset(buffer, 0, sizeof(buffer));
  EXPECT_FALSE(m.ReadMem(0x1E, buffer, 8));
  EXPECT_EQ(buffer[0], 0xAB);  // the part that could be read was read
  // Past the last region nothing covers the bytes.
  EXPECT_FALSE(m.ReadMem(0x2E, buffer, 4));
}

TEST(AddressSpace, ScriptRegionToGameMemoryBoundary) {
  MachineFixture f;
  uint8_t head[2] = {0x11, 0x22};
  ASSERT_TRUE(f.machine.WriteMem(0xFFFE, head, 2));
  uint8_t out[4] = {};
  EXPECT_FALSE(f.machine.ReadMem(0xFFFE, out, 4));  // game address 0x10000 is not mapped
  EXPECT_EQ(out[0], 0x11);
  EXPECT_EQ(out[1], 0x22);
  f.Map(0x10000, 16);
  f.game[0x10000][0] = 0x33;
  f.game[0x10000][1] = 0x44;
  EXPECT_TRUE(f.machine.ReadMem(0xFFFE, out, 4));
  EXPECT_EQ(out[2], 0x33);
  EXPECT_EQ(out[3], 0x44);
}

TEST(AddressSpace, BufferRegionRejectsAccessesPastItsEnd) {
  BUFSPACE region;
  uint8_t in[2] = {1, 2}, out[2] = {9, 9};
  EXPECT_TRUE(region.Write(0xFFFE, in, 2));
  EXPECT_FALSE(region.Read(0xFFFF, out, 2));
  EXPECT_EQ(out[0], 9);
  EXPECT_FALSE(region.Write(0xFFFFFFFF, in, 2));
  EXPECT_TRUE(region.Read(0xFFFE, out, 2));
  EXPECT_EQ(out[1], 2);
}

}  // namespace
