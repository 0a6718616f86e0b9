// The functions that send the game thread into game code: the arguments they write, where
// the thread goes, the return breakpoints they plant and what each stage does with the
// result.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fake_world.h"
#include "vm/functions/game_call_functions.h"
#include "vm/functions/game_lookup_functions.h"
#include "vm/text_values.h"

namespace {

using namespace game_lookup_opcodes;
using namespace game_call_opcodes;
constexpr uint32_t kB = FakeWorld::kB;
// The thread stands here before a function runs, so finding it here again means either that
// nothing redirected it or that a return breakpoint has sent it back.
constexpr uint32_t kResume = 0x50D5F6;

// A machine with fake game memory and a thread whose registers start at known values. w is built
// on f, so f has to stay declared first.
struct Calls {
  MachineFixture f;
  FakeWorld w{f};
  Calls() {
    ThreadContext c = f.machine.GetContext();
    c.Set(ThreadContext::kEip, kResume);
    // A marker for Edx: where no game function is to be called, the test expects 0x77 to be still
    // there instead of a function number.
    c.Set(ThreadContext::kEdx, 0x77);
    f.machine.SetContext(c);
  }
  uint32_t Eip() { return f.machine.GetContext().Get(ThreadContext::kEip); }
  uint32_t Edx() { return f.machine.GetContext().Get(ThreadContext::kEdx); }
  std::string TextArgument() {
    char t[128] = {};
    // One byte less than the zeroed buffer is read, so the text ends in a zero whatever the game
    // memory holds.
    f.machine.ReadMem(kB + game::kTextArgument, t, 127);
    return t;
  }
  // The game reaching the pending return breakpoint with a register set.
  void Reach(uint32_t offset, uint32_t value, uint32_t offset2 = 0, uint32_t value2 = 0) {
    HWBREAKPOINT* pending = f.machine.GetPendingBreakpoint();
    // A failed ASSERT leaves Reach but not the calling test, whose own checks then still run.
    ASSERT_NE(pending, nullptr);
    ThreadContext c = f.machine.GetContext();
    c.Set(ThreadContext::kEip, pending->GetAddress());
    c.Set(offset, value);
    // An offset of 0 means no second register, so a register whose offset is 0 can only be passed
    // first.
    if (offset2) c.Set(offset2, value2);
    f.machine.SetContext(c);
    // Cleared before OnBreak, because OnBreak may plant the breakpoint of the next stage; clearing
    // it afterwards would wipe that one out.
    f.machine.SetPendingBreakpoint(nullptr);
    pending->OnBreak();
  }
};

uint32_t Text(const std::string& s) { return InternedTexts().Intern(s); }

TEST(GameLookups, FindingAReferenceGoesThroughTheGamesRoutineAndBack) {
  for (const char* name : {"PLAYER", "guard"}) {
    SCOPED_TRACE(name);
    Calls c;
    const bool player = std::string(name) == "PLAYER";
    ASSERT_TRUE(c.w.Run(kGetRef, {Text(name)}));
    EXPECT_EQ(c.Eip(), kB + (player ? game::kFindPlayer : game::kFindReference));
    EXPECT_EQ(c.f.machine.GetPendingBreakpoint()->GetAddress(),
              kB + (player ? game::kFindPlayerDone : game::kFindReferenceDone));
    EXPECT_EQ(c.TextArgument(), name);
    EXPECT_EQ(c.f.Word(kB + game::kTextArgumentLength), std::string(name).size());
    // Both routines deliver the reference in Edx, whichever of the two return addresses was used.
    c.Reach(ThreadContext::kEdx, 0x123456);
    EXPECT_EQ(c.f.Stack(), std::vector<uint32_t>{0x123456});
    EXPECT_EQ(c.Eip(), kResume);  // back to the interpreter
  }
  // A text longer than the game's buffer is refused before anything is written.
  Calls c;
  ASSERT_FALSE(c.w.Run(kGetRef, {Text(std::string(200, 'x'))}));
  EXPECT_EQ(c.Eip(), kResume);
  EXPECT_EQ(c.f.machine.GetPendingBreakpoint(), nullptr);
  EXPECT_EQ(c.TextArgument(), "");
  // No text at all.
  ASSERT_FALSE(c.w.Run(kGetRef, {0}));
  EXPECT_EQ(c.Eip(), kResume);
}

TEST(GameLookups, AddingAnItemCallsTheGameOnlyForAnObjectFound) {
  for (uint32_t found : {0u, 0x2000000u}) {
    SCOPED_TRACE(found);
    Calls c;
    ASSERT_TRUE(c.w.Run(kAddItem, {5, Text("iron_dagger")}));  // the count is popped second
    EXPECT_EQ(c.f.Word(kB + game::kCountArgument), 5u);
    EXPECT_EQ(c.Eip(), kB + game::kFindObject);
    c.Reach(ThreadContext::kEax, found);
    EXPECT_TRUE(c.f.Stack().empty());
    // An object of 0 ends the work at the first stage: the thread goes back to kResume and Edx
    // keeps its marker. Otherwise the same breakpoint sends the thread on into the game's
    // dispatcher.
    EXPECT_EQ(c.Eip(), found ? kB + game::kGameFunctionDispatch : kResume);
    EXPECT_EQ(c.Edx(), found ? game::kGameAddItem : 0x77u);
    if (found) {
      // The buffer that held the item's name now begins with the address of the object found, as
      // the argument of the second call.
      EXPECT_EQ(c.f.Word(kB + game::kTextArgument), found);
    }
  }
}

TEST(GameLookups, TheTwoStageFunctionsReadTheirResultInsideTheGamesFunction) {
  Calls c;
  ASSERT_TRUE(c.w.Run(kHasEquiped, {Text("shirt")}));
  c.Reach(ThreadContext::kEax, 0x2000000);
  EXPECT_EQ(c.Eip(), kB + game::kGameFunctionDispatch);
  EXPECT_EQ(c.Edx(), game::kGameHasItemEquipped);
  EXPECT_EQ(c.f.machine.GetPendingBreakpoint()->GetAddress(), kB + game::kHasEquippedDone);
  // Esi and Eax get different values, so a stack of just 1 shows that the address in Esi is not
  // what the script receives.
  c.Reach(ThreadContext::kEsi, 0x3000000, ThreadContext::kEax, 1);
  EXPECT_EQ(c.f.Stack(), std::vector<uint32_t>{1});
  EXPECT_EQ(c.Eip(), kB + game::kHasEquippedDone);  // the game's function runs to its end

  Calls none;
  ASSERT_TRUE(none.w.Run(kHasEquiped, {Text("nothing")}));
  none.Reach(ThreadContext::kEax, 0);
  // Without an object the first stage pushes the 0 itself, so the script gets one result on either
  // path, and no second breakpoint is planted.
  EXPECT_EQ(none.f.Stack(), std::vector<uint32_t>{0});
  EXPECT_EQ(none.f.machine.GetPendingBreakpoint(), nullptr);

  Calls place;
  ASSERT_TRUE(place.w.Run(kPlaceAt, {Text("iron_dagger")}));
  place.Reach(ThreadContext::kEax, 0x2000000);
  EXPECT_EQ(place.Edx(), game::kGamePlaceAt);
  // The script gives only the item's name; the count of 1 and the two vector values are filled in
  // by the function.
  EXPECT_EQ(place.f.Word(kB + game::kCountArgument), 1u);
  EXPECT_FLOAT_EQ(BitsFloat(place.f.Word(kB + game::kVectorArgument)), 256.0f);
  EXPECT_FLOAT_EQ(BitsFloat(place.f.Word(kB + game::kVectorArgument + 4)), 1.0f);
  place.Reach(ThreadContext::kEsi, 0x4000000);
  EXPECT_EQ(place.f.Stack(), std::vector<uint32_t>{0x4000000});
}

TEST(GameCallFunctions, ArgumentsAreWrittenBeforeTheGameIsCalled) {
  Calls c;
  // x is popped first: pushed last.
  EXPECT_FALSE(c.w.Run(kPosition, {FloatBits(90), FloatBits(3.5f), FloatBits(2.5f), FloatBits(1.5f)}));
  EXPECT_TRUE(c.f.Stack().empty());
  EXPECT_FLOAT_EQ(BitsFloat(c.f.Word(kB + game::kVectorArgument)), 1.5f);
  EXPECT_FLOAT_EQ(BitsFloat(c.f.Word(kB + game::kVectorArgument + 8)), 3.5f);
  EXPECT_FLOAT_EQ(BitsFloat(c.f.Word(kB + game::kSecondVectorArgument + 8)), 90.0f);
  EXPECT_EQ(c.Eip(), kB + game::kGameFunctionDispatch);
  EXPECT_EQ(c.Edx(), game::kGamePosition);

  // Too few words: nothing taken, nothing called.
  Calls few;
  EXPECT_FALSE(few.w.Run(kAiTravel, {1, 2}));
  EXPECT_EQ(few.f.Stack().size(), 2u);
  EXPECT_EQ(few.Eip(), kResume);
  // A cell text that is no text: the words stay for the script.
  EXPECT_FALSE(few.w.Run(kPositionCell, {0, 1, 2, 3, 4}));
  EXPECT_EQ(few.f.Stack().size(), 5u);
  ASSERT_FALSE(few.w.Run(kPositionCell, {Text("Ashfield"), 1, 2, 3, 4}));
  EXPECT_TRUE(few.f.Stack().empty());
  EXPECT_EQ(few.TextArgument(), "Ashfield");
  EXPECT_EQ(few.Edx(), game::kGamePositionCell);
}

}  // namespace
