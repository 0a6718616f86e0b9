// Record views, the pending return breakpoint rule and the game-call redirection.
#include <gtest/gtest.h>

#include <cstdint>

#include "fake_game_memory.h"
#include "vm/func_extender.h"
#include "vm/game_addresses.h"
#include "vm/remote.h"

namespace {

// Tests two separate things against a MachineFixture whose memory and context each test sets up
// first. The first test shows that a typed view reads once per address, keeps that snapshot until
// the address changes, and throws when the read fails. The second shows that the machine holds one
// pending breakpoint at a time, and that a game call works by rewriting registers in the machine's
// context rather than by calling anything.
struct Node {
  uint32_t type, next, data;
};

TEST(Remote, ReadsOnceWhenTheAddressChangesAndRaisesOnFailure) {
  MachineFixture f;
  f.Map(0x500000, 64);
  f.PutWord(0x500000, 6);
  f.PutWord(0x500004, 0x500010);
  REMOTE<Node, 12> node(&f.machine);
  EXPECT_EQ(node.get(), nullptr);
  node.address = 0x500000;
  ASSERT_NE(node.get(), nullptr);
  EXPECT_EQ(node.get()->type, 6u);
  f.PutWord(0x500000, 7);
  EXPECT_EQ(node.get()->type, 6u);  // a snapshot
  // Moving the view by four bytes puts type on the word stored at 0x500004, so 0x500010 proves a
  // fresh read.
  node.address = 0x500004;
  EXPECT_EQ(node.get()->type, 0x500010u);
  node.address = 0x900000;
  EXPECT_THROW(node.get(), REMOTEREADERROR);

  REMOTE<uint32_t, 4> pointer(&f.machine);
  // With no address assigned this view throws, while the Node view above returned null in the same
  // state.
  EXPECT_THROW(pointer.get(), REMOTEREADERROR);
}

class Probe : public HWBREAKPOINT {
 public:
  using HWBREAKPOINT::HWBREAKPOINT;
  uint32_t GetAddress() override { return 0x401234; }
  bool OnBreak() override { return true; }
};

TEST(GameCalls, OnePendingBreakpointAtATimeAndCallsGoToTheDispatch) {
  MachineFixture f;
  Probe a(&f.machine), b(&f.machine);
  EXPECT_TRUE(f.machine.SetPendingBreakpoint(&a));
  EXPECT_FALSE(f.machine.SetPendingBreakpoint(&b));
  EXPECT_EQ(f.machine.GetPendingBreakpoint(), &a);
  // Null empties the slot and counts as success, which is why b is accepted next.
  EXPECT_TRUE(f.machine.SetPendingBreakpoint(nullptr));
  EXPECT_TRUE(f.machine.SetPendingBreakpoint(&b));

  ThreadContext context;
  context.Set(ThreadContext::kEax, 0x77);
  context.Set(ThreadContext::kEip, 0x12345);
  f.machine.SetContext(context);
  struct Caller : FUNCEXTENDER {
    using FUNCEXTENDER::FUNCEXTENDER;
    bool Execute() override { return true; }
  } caller(&f.machine);
  EXPECT_TRUE(caller.CallGame(&f.machine, 0x1D));
  const ThreadContext& after = f.machine.GetContext();
  EXPECT_EQ(after.Get(ThreadContext::kEdx), 0x1Du);
  EXPECT_EQ(after.Get(ThreadContext::kEip), MachineFixture::kImageBase + game::kGameFunctionDispatch);
  EXPECT_EQ(after.Get(ThreadContext::kEax), 0x77u);  // the rest of the context is kept
}

}  // namespace
