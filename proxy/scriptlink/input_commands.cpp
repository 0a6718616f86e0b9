/*
 * Carries out one decoded group k command as a single call on the shared inputState. The code
 * picks the call, and the operand comes from the field that the command's form in kInput fills.
 */
#include "scriptlink/input_commands.h"

#include "input/input_state.h"

#if !PROXY_REDUCED

void RunInputCommand(const ScriptCommand& c) {
  InputInjectionState& s = inputState;
  // The operand is a u16, so the conversion to int cannot turn it negative.
  const int slot = static_cast<int>(c.u32);
  const float speed = c.floats[0];
  switch (c.code) {
    case 't': TapSlot(s, slot); break;
    case 'p': HoldSlot(s, slot, true); break;
    case 'r': HoldSlot(s, slot, false); break;
    case 'h': PulsePhase1(s, slot, true); break;
    case 'u': PulsePhase1(s, slot, false); break;
    case 'H': PulsePhase0(s, slot, true); break;
    case 'U': PulsePhase0(s, slot, false); break;
    case 'a': AllowSlot(s, slot, true); break;
    case 'd': AllowSlot(s, slot, false); break;
    case 'b': QueueKey(s, slot, true); break;
    case 'B': QueueKey(s, slot, false); break;
    case 'x': AddPendingMovement(s.mouse, c.s16, 0); break;
    // s16 is held in 32 bits, so negating -32768 gives 32768 without overflow.
    case 'X': AddPendingMovement(s.mouse, -c.s16, 0); break;
    case 'y': AddPendingMovement(s.mouse, 0, c.s16); break;
    case 'Y': AddPendingMovement(s.mouse, 0, -c.s16); break;
    // SetMouseSpeed takes both axes, so the present speed of the other axis is passed back in with
    // the new one.
    case 'v': SetMouseSpeed(s.mouse, speed, s.mouse.mouseSpeedY); break;
    case 'V': SetMouseSpeed(s.mouse, -speed, s.mouse.mouseSpeedY); break;
    case 'w': SetMouseSpeed(s.mouse, s.mouse.mouseSpeedX, speed); break;
    case 'W': SetMouseSpeed(s.mouse, s.mouse.mouseSpeedX, -speed); break;
    case 'm': FreezeMouse(s.mouse, true); break;
    case 'M': FreezeMouse(s.mouse, false); break;
    default: break;
  }
}

#else

// The reduced builds have no script link.
void RunInputCommand(const ScriptCommand&) {}

#endif
