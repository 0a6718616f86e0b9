/*
 * Defines the translation layer's shared state; the reset clears the device pointer without
 * releasing the device.
 */
#include "d3d9/d3d9_state.h"

#include "core/back_end.h"
#include "core/core_state.h"
#include "d3d9/d3d9_messages.h"
#include "graphics/graphics_state.h"

d3d8::D3DCAPS8 d3d8Caps;
Device8On9* gameDevice;

void RaiseUnwrapped() { ShowFatalError(msg::kUnwrapped); }

void ResetBackEndState() {
  ResetGraphicsState();
  d3d8Caps = d3d8::D3DCAPS8{};
  gameDevice = nullptr;
}
