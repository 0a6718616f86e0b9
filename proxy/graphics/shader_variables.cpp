/*
 * Works out time vectors from a tick count and hands them, with the camera and sun values, to
 * effects. The frame update stores both vectors before it visits the script effects, because the
 * setter reads the stored copies. The chain's effects go through the same setter later and read
 * those copies too.
 */
#include "graphics/shader_variables.h"

#include <cmath>

#include "core/graphics_settings.h"
#include "graphics/camera.h"
#include "graphics/graphics_state.h"
#include "graphics/sun_light.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_chain_messages.h"

ShaderVariables shaderVariables;

// One turn takes 8000 ms: tick 2000 gives an angle of about pi/2, so s is about 1 and the cosine
// about 0.
D3DXVECTOR4 SinVarAt(DWORD tick) {
  // The angle wraps after 60001 ms, just short of a whole number of turns.
  float a = static_cast<float>(tick % 60001) * 0.0007853982f;
  float s = std::sin(a);
  return D3DXVECTOR4(s, s, s, std::cos(a));
}

// Tick 1250 leaves 250, so the result is (0.25, 0.25, 0.25, 0.75).
D3DXVECTOR4 LinVarAt(DWORD tick) {
  float t = static_cast<float>(tick % 1000) * 0.001f;
  return D3DXVECTOR4(t, t, t, 1.0f - t);
}

void UpdateShaderTimeVariables(DWORD tick) {
  shaderVariables.linvar = LinVarAt(tick);
  shaderVariables.sinvar = SinVarAt(tick);
  for (int slot = 0; slot < kScriptEffectSlots; ++slot) {
    ScriptEffectView script = ScriptEffectSlot(slot);
    if (script.effect) SetShaderVariables(script.effect, tick);
  }
}

void SetShaderVariables(ID3DXEffect* effect, DWORD tick) {
  if (!effect) return;
  if (settings.shaderVariables) {
    effect->SetVector(shader_names::kSinVar, &shaderVariables.sinvar);
    effect->SetVector(shader_names::kLinVar, &shaderVariables.linvar);
    effect->SetVector(shader_names::kEyeVec, &frame.eyeVec);
    effect->SetVector(shader_names::kEyePos, &CurrentEyePos());
    effect->SetVector(shader_names::kSunVec, &CurrentSunVec());
    effect->SetVector(shader_names::kSunCol, &frame.sunCol);
    effect->SetVector(shader_names::kSunAmb, &frame.sunAmb);
    SetEffectDword(effect, shader_names::kTickCount, tick);
  }
  // Has its own setting, so it is sent even while shaderVariables is off.
  if (settings.hdrVariable) effect->SetVector(shader_names::kHdr, &shaderVariables.hdr);
}
