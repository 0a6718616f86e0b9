#include "d3d9/d3d9_state.h"

#include "core/back_end.h"
#include "core/core_state.h"
#include "d3d9/d3d9_messages.h"

d3d8::D3DCAPS8 d3d8Caps;
IDirect3DDevice9* realDevice;
Device8On9* gameDevice;

void RaiseUnwrapped() { ShowFatalError(msg::kUnwrapped); }

void ResetBackEndState() {
  d3d8Caps = d3d8::D3DCAPS8{};
  realDevice = nullptr;
  gameDevice = nullptr;
}
