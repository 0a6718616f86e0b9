#pragma once
// The variables every effect of the library receives by name: the time values, the camera
// and the sun, the tick count and the HDR value. Effects that do not declare one simply
// refuse it.

#include "graphics/device_calls.h"

struct ShaderVariables {
  D3DXVECTOR4 sinvar;  // (s, s, s, c) of the time angle
  D3DXVECTOR4 linvar;  // (t, t, t, 1 - t), t rising over each second
  D3DXVECTOR4 hdr;     // adapted brightness in x, y, z, this frame's in w (graphics/hdr.h)
};
// Zero at start-up; the time values change only while shaderVariables is on.
extern ShaderVariables shaderVariables;

// a = (tick mod 60001) x pi/4000 per ms.
D3DXVECTOR4 SinVarAt(DWORD tick);
// t = (tick mod 1000) / 1000.
D3DXVECTOR4 LinVarAt(DWORD tick);

// The start of every frame while shaderVariables is on: the time values for `tick`, then
// the per-frame variables on every loaded script effect.
void UpdateShaderTimeVariables(DWORD tick);

// Sets the shared per-frame variables on one effect as the settings allow; errors ignored.
void SetShaderVariables(ID3DXEffect* effect, DWORD tick);
