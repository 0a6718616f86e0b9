/*
 * Turns mouse strokes made with the left button held into movement keys and button presses. The
 * mouse read sorts the stroke into gestureCode, and the keyboard read turns that code into a key,
 * with pollPhase choosing between opposite keys. Either may set button0Pending, which the mouse
 * read spends as one reported press.
 */
#include "input/gesture.h"

#include <cstdlib>

namespace {
constexpr uint8_t kKeyW = 0x11, kKeyA = 0x1E, kKeyS = 0x1F, kKeyD = 0x20;
constexpr int kDominance = 15;
constexpr int kThreshold = 18;
constexpr int kNoNewGesture = 4;

// Wide enough that no device report overflows the comparisons below.
int64_t Magnitude(int32_t v) { return std::llabs(static_cast<int64_t>(v)); }
}  // namespace

void GestureKeyboard(InputInjectionState& state, uint8_t keys[kKeyCount]) {
  if (!state.gestureActive || state.gestureCode == 0) return;
  keys[kKeyW] = keys[kKeyA] = keys[kKeyS] = keys[kKeyD] = 0;
  if (state.gestureCode == 1) keys[state.pollPhase ? kKeyA : kKeyD] = kPressed;
  if (state.gestureCode == 2) keys[state.pollPhase ? kKeyW : kKeyS] = kPressed;
  // Codes 1 to 3 ask for a press; 4, no new gesture, does not.
  if ((state.gestureCode & 4) == 0) state.button0Pending = true;
}

void GestureMouse(InputInjectionState& state, MouseState& mouse) {
  if (!IsPressed(mouse.buttons[0])) {
    state.gestureCode = 0;
    state.gestureBits = 0;
    return;
  }
  int32_t dx = mouse.x, dy = mouse.y;
  // Movement (40, 20) loses its y since 40 > 35; (30, 20) keeps both and counts as diagonal, code
  // 3.
  if (Magnitude(dx) > Magnitude(dy) + kDominance) dy = 0;
  if (Magnitude(dy) > Magnitude(dx) + kDominance) dx = 0;

  int bits = 0;
  if (dx > kThreshold) bits |= 0x1;
  if (dx < -kThreshold) bits |= 0x10;
  if (dy > kThreshold) bits |= 0x100;
  if (dy < -kThreshold) bits |= 0x1000;

  if (state.button0Reported && bits == state.gestureBits && bits != 0) state.button0Pending = true;
  if (bits != 0 && bits != state.gestureBits) {
    state.gestureBits = bits;
    bool horizontal = Magnitude(dx) > kThreshold, vertical = Magnitude(dy) > kThreshold;
    state.gestureCode = horizontal && vertical ? 3 : horizontal ? 1 : 2;
  } else {
    state.gestureCode = kNoNewGesture;
  }

  // The real movement and button are withheld; only a pending press is reported.
  mouse.x = mouse.y = 0;
  mouse.buttons[0] = 0;
  if (state.button0Pending) {
    mouse.buttons[0] = kPressed;
    state.button0Pending = false;
    state.button0Reported = true;
  } else {
    state.button0Reported = false;
  }
}
