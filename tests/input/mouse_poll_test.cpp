// The mouse poll: wheel flags, injected movement, buttons; and the gesture translation.
#include <gtest/gtest.h>

#include "input/gesture.h"
#include "input_fixture.h"

namespace {

TEST(MousePoll, ContinuousSpeedCarriesTheFractionInBothSigns) {
  for (float speed : {100.0f, -100.0f}) {
    InputInjectionState state;
    ResetInjectionState(state);
    SetMouseSpeed(state.mouse, speed, 0);
    int64_t total = 0;
    for (int i = 0; i < 100; ++i) {
      MouseState m{};
      // Each poll adds 100 * 0.016 = 1.6 counts. The first moves 1 and carries 0.6, the second has
      // 2.2, moves 2 and carries 0.2. Dropping the fraction each time would total 100 instead of
      // 160.
      MousePoll(state, m, 0.016f);
      // Turned positive, so one range check serves both directions.
      int32_t step = speed > 0 ? m.x : -m.x;
      EXPECT_TRUE(step == 1 || step == 2) << speed << " poll " << i << " moved " << m.x;
      EXPECT_EQ(m.y, 0);
      total += m.x;
    }
    // 1.6 counts per poll: nothing of the remainder is lost.
    EXPECT_NEAR(static_cast<double>(total), speed > 0 ? 160.0 : -160.0, 1.0) << speed;
  }
}

TEST(MousePoll, AbsurdSpeedsDoNotOverflow) {
  InputInjectionState state;
  ResetInjectionState(state);
  SetMouseSpeed(state.mouse, 1e30f, -1e30f);
  MouseState m{};
  m.x = 5;
  // Converting a float this far outside the integer range is undefined in C++. The oversized step
  // is left out, not clamped, and the device's own 5 counts come through.
  MousePoll(state, m, 1.0f);
  EXPECT_EQ(m.x, 5);
}

TEST(MousePoll, PendingMovementIsOneShotAndWrapsAt16Bits) {
  InputInjectionState state;
  ResetInjectionState(state);
  AddPendingMovement(state.mouse, -5, 0);
  MouseState m{};
  m.x = 2;
  MousePoll(state, m, 0);
  EXPECT_EQ(m.x, -3);
  m = MouseState{};
  MousePoll(state, m, 0);
  EXPECT_EQ(m.x, 0) << "cleared after one poll";

  AddPendingMovement(state.mouse, 32767, -32768);
  // The pending sums are 16 bits wide: 32767 + 1 becomes -32768, and -32768 - 1 becomes 32767.
  AddPendingMovement(state.mouse, 1, -1);
  m = MouseState{};
  MousePoll(state, m, 0);
  EXPECT_EQ(m.x, -32768);
  EXPECT_EQ(m.y, 32767);
}

TEST(MousePoll, FreezeStopsTheDeviceButNotInjectedMovement) {
  InputInjectionState state;
  ResetInjectionState(state);
  FreezeMouse(state.mouse, true);
  AddPendingMovement(state.mouse, 7, 0);
  MouseState m{};
  m.x = 40;
  m.y = -40;
  // The device's 40 and -40 are discarded before the pending 7 is added; the other order would
  // lose the injected movement as well.
  MousePoll(state, m, 0);
  EXPECT_EQ(m.x, 7);
  EXPECT_EQ(m.y, 0);
}

TEST(MousePoll, WheelFlagsButtonMaskAndTaps) {
  InputFixture f;
  MouseState m{};
  m.wheel = 120;
  m.buttons[0] = 0x80;
  m.buttons[2] = 0x80;
  AllowSlot(f.state, kFirstMouseSlot + 2, false);
  TapSlot(f.state, kFirstMouseSlot + 3);
  // Blocks and taps act in the mouse poll itself, without a keyboard poll in between, unlike held
  // buttons.
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[0], 0x80);
  EXPECT_EQ(m.buttons[2], 0) << "blocked";
  EXPECT_EQ(m.buttons[3], 0x80) << "tapped";
  EXPECT_EQ(f.state.lastMouseButtons[2], 0x80) << "the raw button is kept";

  // The wheel reaches the keyboard side as slots 264 and 265 (for macros).
  f.Poll();
  EXPECT_TRUE(f.Seen(kWheelUpSlot));
  EXPECT_FALSE(f.Seen(kWheelDownSlot));
  m = MouseState{};
  // Only the sign of the wheel counts: -1 sets the down slot just as 120 set the up slot.
  m.wheel = -1;
  MousePoll(f.state, m, 0);
  EXPECT_EQ(m.buttons[3], 0) << "a tap lasts one poll";
  f.Poll();
  EXPECT_FALSE(f.Seen(kWheelUpSlot));
  EXPECT_TRUE(f.Seen(kWheelDownSlot));
}

struct GestureCase {
  int32_t dx, dy;
  int code;
};

TEST(Gesture, DragDirectionsGiveTheirCodes) {
  // Code 1 is a horizontal drag, 2 a vertical one, 3 both and 4 a held button without a new
  // gesture. For (40, 24), 40 exceeds 24 + 15 = 39, so dy is dropped; for (-40, 30), 40 does not
  // exceed 45, so both axes count. INT32_MIN has no positive 32-bit counterpart, so its magnitude
  // needs a wider type.
  const GestureCase cases[] = {
      {30, 0, 1},    {-30, 10, 1}, {0, 30, 2},  {5, -25, 2},  {30, 30, 3}, {-40, 30, 3},
      {18, 0, 4},    {10, 10, 4},  {40, 24, 1},  // dominance: |dx| > |dy| + 15 drops dy
      {INT32_MIN, INT32_MAX, 3},
  };
  for (const GestureCase& c : cases) {
    // A new state each time, because repeating the previous drag would give 4.
    InputInjectionState state;
    ResetInjectionState(state);
    MouseState m{};
    m.x = c.dx;
    m.y = c.dy;
    m.buttons[0] = 0x80;
    GestureMouse(state, m);
    EXPECT_EQ(state.gestureCode, c.code) << c.dx << "," << c.dy;
    // The movement is swallowed even when the drag is too short to be a gesture.
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
  }
}

TEST(Gesture, SameDragAgainIsNoNewGestureAndReleaseEndsIt) {
  InputInjectionState state;
  ResetInjectionState(state);
  MouseState m{};
  m.x = 30;
  m.buttons[0] = 0x80;
  GestureMouse(state, m);
  EXPECT_EQ(state.gestureCode, 1);
  // Set again because the call above zeroed it.
  m.x = 30;
  m.buttons[0] = 0x80;
  GestureMouse(state, m);
  EXPECT_EQ(state.gestureCode, 4);
  m = MouseState{};
  GestureMouse(state, m);
  EXPECT_EQ(state.gestureCode, 0);
  EXPECT_EQ(state.gestureBits, 0);
}

TEST(Gesture, HorizontalDragAlternatesAAndDAndPulsesButtonZero) {
  InputInjectionState state;
  ResetInjectionState(state);
  state.gestureActive = true;
  auto mouse = [&](int32_t dx, bool held) {
    MouseState m{};
    m.x = dx;
    m.buttons[0] = held ? 0x80 : 0;
    GestureMouse(state, m);
    EXPECT_EQ(m.x, 0);
    return m.buttons[0] != 0;
  };
  // Returns the keys left pressed. The phase picks the side, A on phase 0 and D on phase 1, so the
  // flip has to be done here or the keys would not alternate.
  auto keyboard = [&] {
    uint8_t k[kKeyCount] = {};
    k[0x11] = 0x80;  // the player's own W gives way to the gesture
    GestureKeyboard(state, k);
    state.pollPhase = !state.pollPhase;  // what the outer keyboard poll does next
    return std::string(k[0x1E] ? "A" : "") + (k[0x20] ? "D" : "") + (k[0x11] ? "W" : "");
  };

  EXPECT_FALSE(mouse(30, true)) << "the drag itself does not click";
  EXPECT_EQ(keyboard(), "A");
  EXPECT_EQ(keyboard(), "D");
  EXPECT_TRUE(mouse(30, true)) << "button 0 on the poll after a keyboard poll with a gesture";
  EXPECT_EQ(state.gestureCode, 4) << "the same drag is no new gesture";
  // Code 4 presses neither A nor D, yet W stays suppressed until the code is back at 0.
  EXPECT_EQ(keyboard(), "");
  EXPECT_TRUE(mouse(30, true)) << "a steady drag keeps the pulse going";
  EXPECT_FALSE(mouse(0, true)) << "a pause ends it";
  EXPECT_FALSE(mouse(0, false));
  EXPECT_EQ(state.gestureCode, 0);
  EXPECT_EQ(keyboard(), "W") << "no gesture: the keys pass";
}

}  // namespace
