// Macros over the working buffer and the timed triggers.
#include <gtest/gtest.h>

#include "input/macro_functions.h"
#include "input/timed_triggers.h"
#include "input_fixture.h"

namespace {

// The function table holds plain pointers without a context argument, so the counts are global and
// each index needs a function of its own. A test has to zero them before use.
int calls[kInGameFunctionCount];
template <int N>
void Count() {
  ++calls[N];
}

TEST(Macros, PressesChainUpwardsInOnePollButNeverBack) {
  InputFixture f;
  // Macros run in ascending slot order over the buffer they also write to. Slot 30 therefore
  // reaches 40 and 50 in one pass, but 20 has had its turn by the time 50 presses it.
  f.ListMacro(30, 9, {40});
  f.ListMacro(40, 9, {50});
  f.ListMacro(50, 9, {20});  // back to a lower slot
  f.ListMacro(20, 9, {60});
  f.keys[30] = 0x80;
  f.Poll();
  EXPECT_TRUE(f.Seen(30) && f.Seen(40) && f.Seen(50));
  EXPECT_TRUE(f.Seen(20)) << "the game sees the lower slot";
  EXPECT_FALSE(f.Seen(60)) << "but its macro does not run in that poll";
  // The buffer is composed anew from the device keys, so slot 20 is up again when its turn comes.
  f.Poll();
  EXPECT_FALSE(f.Seen(60)) << "nor in the next: the lower slot is pressed only after its turn";
}

TEST(Macros, SlotListTypesOnPhasesPulsesAndHolds) {
  InputFixture f;
  f.ListMacro(2, 3, {10});   // press on phase 1
  f.ListMacro(3, 6, {11});   // press on phase 0
  f.ListMacro(4, 4, {12});   // pulse phase 1 on
  f.ListMacro(5, 7, {13});   // pulse phase 0 on
  f.ListMacro(6, 10, {14, kFirstMouseSlot});  // hold
  // All five stay down for two polls. Types 3 and 6 press their slots only on the matching phase,
  // while 4, 7 and 10 write to the injection state, where the effect outlives the key.
  f.keys[2] = f.keys[3] = f.keys[4] = f.keys[5] = f.keys[6] = 0x80;
  f.Poll();  // phase 0
  EXPECT_FALSE(f.Seen(10));
  EXPECT_TRUE(f.Seen(11));
  f.Poll();  // phase 1
  EXPECT_TRUE(f.Seen(10));
  EXPECT_FALSE(f.Seen(11));
  EXPECT_EQ(f.state.pulsePhase1[12], 0x80);
  EXPECT_EQ(f.state.pulsePhase0[13], 0x80);
  EXPECT_EQ(f.state.holdSlots[14], 0x80);
  EXPECT_EQ(f.state.holdSlots[kFirstMouseSlot], 0x80);

  // The switching-on macros are released first, so that only the switching-off types 5, 8 and 11
  // act in the next poll.
  f.keys[2] = f.keys[3] = f.keys[4] = f.keys[5] = f.keys[6] = 0;
  f.ListMacro(7, 5, {12});
  f.ListMacro(8, 8, {13});
  f.ListMacro(9, 11, {14});
  f.keys[7] = f.keys[8] = f.keys[9] = 0x80;
  f.Poll();
  EXPECT_EQ(f.state.pulsePhase1[12], 0);
  EXPECT_EQ(f.state.pulsePhase0[13], 0);
  EXPECT_EQ(f.state.holdSlots[14], 0);
}

TEST(Macros, FunctionsFireOncePerPressExceptTheRepeatingOnes) {
  InputFixture f;
  for (int& c : calls) c = 0;
  f.functions[1] = Count<1>;
  f.functions[11] = Count<11>;
  f.functions[27] = Count<27>;
  f.ParamMacro(0x10, 14, 1);
  f.ParamMacro(0x11, 14, 11);
  f.ParamMacro(0x12, 14, 27);
  // An index past the table and a null entry must both be skipped without a call.
  f.ParamMacro(0x13, 14, 200);  // no such function
  f.ParamMacro(0x14, 14, 5);    // an empty table entry
  f.keys[0x10] = f.keys[0x11] = f.keys[0x12] = f.keys[0x13] = f.keys[0x14] = 0x80;
  // Three polls with the keys held: function 1 acts on the press alone, 11 and 27 on each poll.
  for (int i = 0; i < 3; ++i) f.Poll();
  EXPECT_EQ(calls[1], 1) << "fog toggles once while held";
  EXPECT_EQ(calls[11], 3) << "zoom steps on every poll";
  EXPECT_EQ(calls[27], 3);
  // The poll with the key up is what makes the following press a new one.
  f.keys[0x10] = 0;
  f.Poll();
  f.keys[0x10] = 0x80;
  f.Poll();
  EXPECT_EQ(calls[1], 2) << "a new press fires again";
}

TEST(Macros, TheMacroEngineOwnsGesturesAndSaveDeletion) {
  InputFixture f;
  // The function table is empty in this test, so whatever happens for 22, 24 and 25 is done by the
  // macro engine itself.
  f.ParamMacro(0x10, 14, 22);
  f.ParamMacro(0x11, 14, 24);
  f.ParamMacro(0x12, 14, 25);
  f.keys[0x10] = f.keys[0x11] = f.keys[0x12] = 0x80;
  f.Poll();
  // A second toggle here would switch the gesture off again and a repeated deletion would lengthen
  // the list. The fixture's Delete only records paths, in slot order.
  f.Poll();
  EXPECT_TRUE(f.state.gestureActive) << "toggled once per press";
  EXPECT_EQ(f.deleted, (std::vector<std::string>{"saves\\quiksave.dvs", "saves\\autosave.dvs"}));
}

TEST(Macros, TriggerSwitchesActOnTheEdgeOnly) {
  InputFixture f;
  f.ParamMacro(0x10, 12, 2);  // enable trigger 2
  f.ParamMacro(0x11, 13, 2);  // disable trigger 2
  f.ParamMacro(0x12, 12, 9);  // no trigger 9: ignored
  f.keys[0x10] = f.keys[0x12] = 0x80;
  f.Poll();
  EXPECT_EQ(f.settings->triggers[2].enabled, 1);
  f.keys[0x11] = 0x80;
  f.Poll();
  f.keys[0x11] = 0;
  // The enabling key has been down since the first poll. If it acted while held, this poll would
  // switch the trigger back on.
  f.Poll();
  EXPECT_EQ(f.settings->triggers[2].enabled, 0) << "holding the enabling key does not re-enable";
  f.keys[0x10] = 0;
  f.Poll();
  f.keys[0x10] = 0x80;
  f.Poll();
  EXPECT_EQ(f.settings->triggers[2].enabled, 1);
}

TEST(TimedTriggers, FireAfterTheirIntervalThenRescheduleFromNow) {
  InputFixture f;
  TimedTrigger& t = f.settings->triggers[0];
  t.interval = 1000;
  t.enabled = 1;
  t.slots[0x30] = 0x80;
  // Both copies differ from trigger 0 in the one field that must stop them, and get an extra slot
  // that would give them away.
  f.settings->triggers[1] = t;
  f.settings->triggers[1].enabled = 0;
  f.settings->triggers[1].slots[0x31] = 0x80;
  f.settings->triggers[2] = t;
  f.settings->triggers[2].interval = 0;
  f.settings->triggers[2].slots[0x32] = 0x80;
  ArmTimedTriggers(*f.settings, f.armedAt, 5000);

  struct Step {
    uint32_t now;
    bool fires;
  };
  // A trigger fires once more than the interval has elapsed: armed at 5000, it waits at 6000 and
  // fires at 6001. It then counts from the poll that fired, so 7001 is too early and 7002 is not.
  // The long gap to 20000 gives one press rather than a burst, and the next is due after 21000.
  const Step steps[] = {{5999, false}, {6000, false}, {6001, true}, {6002, false}, {7001, false},
                        {7002, true},  {20000, true}, {20500, false}, {21001, true}};
  for (const Step& s : steps) {
    f.now = s.now;
    f.Poll();
    EXPECT_EQ(f.Seen(0x30), s.fires) << s.now;
    EXPECT_FALSE(f.Seen(0x31)) << "disabled";
    EXPECT_FALSE(f.Seen(0x32)) << "interval 0";
  }
}

TEST(TimedTriggers, TheTickCountWrappingNeitherFloodsNorStalls) {
  InputFixture f;
  TimedTrigger& t = f.settings->triggers[3];
  t.interval = 0x200;
  t.enabled = 1;
  t.slots[0x30] = 0x80;
  // The sum wraps to 0x100. Comparing the tick count with that due time directly would fire at
  // 0xFFFFFF80, when only 0x80 ticks have passed; at 0x101 the elapsed time is 0x201.
  ArmTimedTriggers(*f.settings, f.armedAt, 0xFFFFFF00u);  // due after the wrap
  f.now = 0xFFFFFF80u;
  f.Poll();
  EXPECT_FALSE(f.Seen(0x30));
  f.now = 0x101;
  f.Poll();
  EXPECT_TRUE(f.Seen(0x30));

  // Due just before the wrap, polled just after it.
  ArmTimedTriggers(*f.settings, f.armedAt, 0xFFFFFD00u);  // due 0xFFFFFF00
  // Elapsed is 0x310, above 0x200, although the tick count is now numerically below the due time.
  f.now = 0x10;
  f.Poll();
  EXPECT_TRUE(f.Seen(0x30));
}

TEST(TimedTriggers, IntervalsOfHalfTheTickRangeAndMoreWaitTheirTime) {
  InputFixture f;
  TimedTrigger& t = f.settings->triggers[1];
  t.enabled = 1;
  t.slots[0x30] = 0x80;
  struct Case {
    uint32_t interval, armed, now;
    bool fires;
  };
  // The elapsed time must be an unsigned 32-bit difference; read as signed, intervals from
  // 0x80000000 up would look negative. In the last row 0xE0000001 minus 0xF0000000 wraps to
  // 0xF0000001, one tick over the interval.
  const Case cases[] = {
      {0x80000000u, 1000, 1001, false},
      {0x80000000u, 1000, 1000 + 0x80000000u, false},
      {0x80000000u, 1000, 1001 + 0x80000000u, true},
      {0xC0000000u, 1000, 1001, false},
      {0xFFFFFFFFu, 0xFFFFFF00u, 0x10, false},  // across the wrap
      {0xFFFFFFFFu, 5, 4, false},               // the whole range but one tick
      {0xF0000000u, 0xF0000000u, 0xE0000001u, true},
  };
  for (const Case& c : cases) {
    t.interval = c.interval;
    // Armed again for each case, since a trigger that fired has moved its own start time.
    ArmTimedTriggers(*f.settings, f.armedAt, c.armed);
    f.now = c.now;
    f.Poll();
    EXPECT_EQ(f.Seen(0x30), c.fires) << std::hex << c.interval << " " << c.armed << " " << c.now;
  }
}

TEST(TimedTriggers, TriggeredSlotsRunTheirMacros) {
  InputFixture f;
  TimedTrigger& t = f.settings->triggers[0];
  t.interval = 10;
  t.enabled = 1;
  t.slots[0x30] = 0x80;
  f.ListMacro(0x30, 9, {0x1E});
  // Eleven ticks exceed the interval of 10. The trigger's slots must enter the buffer before the
  // macros run, or slot 0x30 would start nothing.
  ArmTimedTriggers(*f.settings, f.armedAt, 0);
  f.now = 11;
  f.Poll();
  EXPECT_TRUE(f.Seen(0x1E));
}

TEST(MacroFunctions, TheFullBuildTakesTheInGameFunctions) {
  FillMacroFunctions();
  // Compared index by index, because a type 14 macro stores its function as a position in this
  // table.
  for (int i = 0; i < kInGameFunctionCount; ++i) {
    EXPECT_EQ(macroFunctions[i], InGameFunctionAt(i)) << i;
  }
}

}  // namespace
