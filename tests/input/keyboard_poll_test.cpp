// The keyboard poll's composition of device state, injected input and the buffered queue.
#include <gtest/gtest.h>

#include <functional>

#include "input/buffered_read.h"
#include "input_fixture.h"

namespace {

constexpr int kA = 0x1E, kEnter = 0x1C;

struct PollCase {
  const char* name;
  // Runs once, before the first poll, so the later characters of the pattern show what the
  // injection state carries from poll to poll.
  std::function<void(InputFixture&)> setUp;
  int slot;
  const char* pattern;  // one character per poll: 1 pressed, 0 not
};

TEST(KeyboardPoll, InjectedSlotsOverSeveralPolls) {
  // A fresh state starts on phase 0 and the phase flips with each poll. Phase 1 input therefore
  // shows on the second and fourth polls (0101) and phase 0 input on the first and third (1010).
  const PollCase cases[] = {
      {"nothing", [](InputFixture&) {}, kA, "0000"},
      {"physical key", [](InputFixture& f) { f.keys[kA] = 0x80; }, kA, "1111"},
      {"tap once although the key is up", [](InputFixture& f) { TapSlot(f.state, kA); }, kA, "1000"},
      {"pulse phase 1 starts on the second poll", [](InputFixture& f) { PulsePhase1(f.state, kA, true); }, kA, "0101"},
      {"pulse phase 0", [](InputFixture& f) { PulsePhase0(f.state, kA, true); }, kA, "1010"},
      {"both pulse phases",
       [](InputFixture& f) {
         // The two pulses cover alternate polls, so together they look like a hold.
         PulsePhase1(f.state, kA, true);
         PulsePhase0(f.state, kA, true);
       },
       kA, "1111"},
      {"hold", [](InputFixture& f) { HoldSlot(f.state, kA, true); }, kA, "1111"},
      {"block hides a held key",
       [](InputFixture& f) {
         f.keys[kA] = 0x80;
         AllowSlot(f.state, kA, false);
       },
       kA, "0000"},
      {"a tap gets through a block",
       [](InputFixture& f) {
         // A tap outranks the block, while the block outranks both the device and a hold. Once the
         // tap is used up, the key that is still down is hidden again.
         f.keys[kA] = 0x80;
         AllowSlot(f.state, kA, false);
         TapSlot(f.state, kA);
       },
       kA, "1000"},
      {"block hides a hold",
       [](InputFixture& f) {
         HoldSlot(f.state, kA, true);
         AllowSlot(f.state, kA, false);
       },
       kA, "0000"},
      {"startup Escape on every second poll", [](InputFixture& f) { f.settings->startupEscape = 1; }, kEscapeKey,
       "0101"},
      {"blocked grave key stays hidden",
       [](InputFixture& f) {
         f.keys[kGraveKey] = 0x80;
         f.settings->blockGraveKey = 1;
       },
       kGraveKey, "0000"},
      {"wheel slots cannot be injected", [](InputFixture& f) { HoldSlot(f.state, kWheelUpSlot, true); },
       kWheelUpSlot, "0000"},
  };
  for (const PollCase& c : cases) {
    // A new fixture for each case, because injected holds, blocks and the phase would otherwise
    // leak into the next one.
    InputFixture f;
    c.setUp(f);
    std::string seen;
    // The length of the pattern sets the number of polls.
    for (size_t i = 0; c.pattern[i]; ++i) {
      f.Poll();
      seen += f.Seen(c.slot) ? '1' : '0';
    }
    EXPECT_EQ(seen, c.pattern) << c.name;
  }
}

TEST(KeyboardPoll, StartupEscapeSkipsMacrosAndEndsWithTheFirstSingleRead) {
  InputFixture f;
  f.settings->startupEscape = 1;
  f.ListMacro(kA, 9, {kEnter});
  f.keys[kA] = 0x80;
  f.Poll();
  // The second poll is on phase 1, where the Escape is pressed, so the macro is checked after both
  // phases have passed.
  f.Poll();
  EXPECT_FALSE(f.Seen(kEnter)) << "no macro runs while the startup Escape is on";

  QueueKey(f.state, kA, true);  // a script's event waiting behind the Escape
  QueuedEvent e{};
  // The single-event read is answered with the Escape press itself (code 1, state 0x80) ahead of
  // the queue, and that ends the startup mode. The next poll runs macros again.
  ASSERT_TRUE(ServeBufferedRead(f.state, *f.settings, 1, e));
  EXPECT_EQ(e.offset, 1u);
  EXPECT_EQ(e.data, 0x80u);
  f.Poll();
  EXPECT_TRUE(f.Seen(kEnter));
  ASSERT_TRUE(ServeBufferedRead(f.state, *f.settings, 1, e));
  EXPECT_EQ(e.offset, static_cast<uint32_t>(kA)) << "the waiting event is intact";
  EXPECT_FALSE(ServeBufferedRead(f.state, *f.settings, 1, e)) << "the device answers from now on";
}

TEST(KeyboardPoll, BlockedGraveKeyStillFiresItsMacroAndStaysInThePreviousState) {
  InputFixture f;
  f.settings->blockGraveKey = 1;
  f.keys[kGraveKey] = 0x80;
  f.ListMacro(kGraveKey, 9, {kA});
  f.Poll();
  // The key is hidden only in the output. Macros and previousState work with the key as the device
  // reported it, so blocking it does not disable what is bound to it.
  EXPECT_FALSE(f.Seen(kGraveKey));
  EXPECT_TRUE(f.Seen(kA));
  EXPECT_TRUE(IsPressed(f.state.previousState[kGraveKey]));
}

TEST(KeyboardPoll, TextMacroOpensAndClosesTheConsoleAroundItsEvents) {
  InputFixture f;
  // Type 1 wraps its events in two presses of the grave key. The opening press comes with the
  // first poll, each single read then takes one event, and the closing press waits until the queue
  // has been drained.
  f.EventMacro(0x3B, 1, {{kA, 0x80}, {kA, 0}, {kEnter, 0x80}});
  f.keys[0x3B] = 0x80;
  f.Poll();
  EXPECT_TRUE(f.Seen(kGraveKey)) << "the console opens in the poll that sees the press";
  f.keys[0x3B] = 0;

  const uint32_t expected[][2] = {{kA, 0x80}, {kA, 0}, {kEnter, 0x80}};
  for (const auto& want : expected) {
    QueuedEvent e{};
    ASSERT_TRUE(ServeBufferedRead(f.state, *f.settings, 1, e));
    EXPECT_EQ(e.offset, want[0]);
    EXPECT_EQ(e.data, want[1]);
    f.Poll();
    // The loop variable refers to the array element itself, so comparing addresses picks out the
    // last event. The poll after that one is the closing poll, checked below the loop without
    // polling again.
    if (&want != &expected[2]) {
      EXPECT_FALSE(f.Seen(kGraveKey));
    }
  }
  EXPECT_TRUE(f.Seen(kGraveKey)) << "the poll after the last read closes the console";
  f.Poll();
  EXPECT_FALSE(f.Seen(kGraveKey));
}

TEST(KeyboardPoll, TextWhileTextIsDeliveredQueuesBehindAndSeveralEventReadsFlush) {
  InputFixture f;
  f.EventMacro(0x3B, 2, {{kA, 0x80}, {kA, 0}});
  f.keys[0x3B] = 0x80;
  f.Poll();
  QueuedEvent e{};
  ASSERT_TRUE(ServeBufferedRead(f.state, *f.settings, 1, e));
  // Released for one poll, so that the next one sees a new press.
  f.keys[0x3B] = 0;
  f.Poll();
  f.keys[0x3B] = 0x80;
  f.Poll();  // a second press appends two more behind the one left
  // The first press queued two events and one was read, leaving one; the second press adds two,
  // which makes three unread.
  EXPECT_EQ(f.state.queueCount - f.state.queueRead, 3u);

  EXPECT_FALSE(ServeBufferedRead(f.state, *f.settings, 16, e)) << "several events: the device answers";
  EXPECT_EQ(f.state.queueCount, 0u) << "and the queue is discarded";

  // A grave-key text in progress survives a flush.
  f.EventMacro(0x3C, 1, {{kA, 0x80}});
  f.keys[0x3C] = 0x80;
  f.Poll();
  // The same 16-event read that emptied the type 2 text above leaves this type 1 event queued.
  ServeBufferedRead(f.state, *f.settings, 16, e);
  EXPECT_EQ(f.state.queueCount, 1u);
}

TEST(KeyboardPoll, QueueKeepsTo256EventsAndDropsTheRest) {
  InputFixture f;
  uint8_t codes[300], states[300];
  for (int i = 0; i < 300; ++i) {
    // The cast wraps codes 256 to 299 round to 0 to 43. Reading back 0 to 255 in order therefore
    // shows that the oldest 256 events were kept and none was overwritten by a later one.
    codes[i] = static_cast<uint8_t>(i);
    states[i] = 0x80;
  }
  QueueSequence(f.state, codes, states, 300);
  EXPECT_EQ(f.state.queueCount, 256u);
  EXPECT_EQ(f.state.queueRead, 0u) << "nothing written past the queue";
  QueueKey(f.state, kA, true);
  EXPECT_EQ(f.state.queueCount, 256u);

  QueuedEvent e{};
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(ServeBufferedRead(f.state, *f.settings, 1, e));
    EXPECT_EQ(e.offset, static_cast<uint32_t>(i));
  }
  EXPECT_FALSE(ServeBufferedRead(f.state, *f.settings, 1, e));
  QueueKey(f.state, 300, true);
  // The count is zero here also because a fully read queue starts again from the beginning.
  EXPECT_EQ(f.state.queueCount, 0u) << "scan codes above 255 are not keys";
}

TEST(KeyboardPoll, CallerBuffersOfAnySizeAreWrittenOnlyWithinThemselves) {
  // Size 10 ends before A (30), 256 is what the game reads, 266 takes in the wheel slots 264 and
  // 265, and 300 runs beyond the slots.
  for (uint32_t size : {0u, 10u, 256u, 266u, 300u}) {
    InputFixture f;
    f.keys[kA] = 0x80;
    f.keys[kGraveKey] = 0x80;
    f.settings->blockGraveKey = 1;
    // Sixteen guard bytes follow the stated size, so a write past it shows up, and data() has
    // storage behind it even for size 0.
    std::vector<uint8_t> out(size + 16, 0xCC);
    MacroEnvironment env{0, nullptr, nullptr};
    // Called directly, because the fixture's Poll passes its own buffer of fixed size.
    KeyboardPoll(f.state, *f.settings, *f.macros, f.armedAt, env, f.keys, out.data(), size);
    for (uint32_t i = size; i < out.size(); ++i) ASSERT_EQ(out[i], 0xCC) << "size " << size << " byte " << i;
    if (size > kA) {
      EXPECT_EQ(out[kA], 0x80);
    }
    for (uint32_t i = kSlotCount; i < size; ++i) ASSERT_EQ(out[i], 0) << "past the slots";
    // The previous state is kept in full even if the caller's buffer is too short for the key;
    // otherwise edge detection would depend on the size of the read.
    EXPECT_TRUE(IsPressed(f.state.previousState[kA])) << size;
  }
}

TEST(KeyboardPoll, MouseButtonsComposedHereReachTheMouseOneKeyboardPollLater) {
  InputFixture f;
  HoldSlot(f.state, kFirstMouseSlot + 1, true);
  MouseState m{};
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[1], 0) << "not before a keyboard poll";
  f.Poll();
  m = MouseState{};
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[1], 0x80);

  // A physical button travels the same way: released, it shows for one more mouse poll.
  HoldSlot(f.state, kFirstMouseSlot + 1, false);
  m = MouseState{};
  m.buttons[4] = 0x80;
  MousePoll(f.state, m, 0);
  // This poll composes the button recorded by the mouse poll above, so the next mouse poll reports
  // it although the device says it is up. That mouse poll records the release, and the second
  // keyboard poll then clears the button.
  f.Poll();
  m = MouseState{};
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[4], 0x80);
  f.Poll();
  m = MouseState{};
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[4], 0);
}

}  // namespace
