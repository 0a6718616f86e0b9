#pragma once
// The fullscreen shader chain: the player's effects from the shader list file, run over every
// finished frame before it is presented, and the software-shader plug-in that edits a copy of
// the frame in system memory.

#include <cstdint>

#include "graphics/device_calls.h"
#include "graphics/shader_chain_messages.h"

// Built once per device by LoadShaderChain, emptied by the device's final Release.
struct ShaderChain {
  ID3DXEffect* effects[kMaxChainEffects];  // in list order
  uint8_t count;
};
extern ShaderChain shaderChain;

// CreateDevice, with useVideoMemory on: the effects named in the shader list file, each on
// technique "T0" with its textures bound. A missing list clears hardwareShader; a name of 256
// characters or more is fatal. Names after the 32nd effect are not loaded.
void LoadShaderChain();
// The four frame textures, "rcpres" and the effect's own "tex<n>" files named by "texname<n>".
void BindShaderTextures(ID3DXEffect* effect);
// The four frame textures and "rcpres" alone.
void BindFrameTextures(ID3DXEffect* effect);
// Around a Reset: the chain's and the scripts' effects let go of the frame textures and their
// device objects, then take the new ones.
void ShaderChainLost();
void ShaderChainReset();
// Present, with useVideoMemory on: the copies, the software shader and the effect passes.
void RunShaderChain(DWORD tick);
// Drops every effect of the chain.
void ReleaseShaderChain();

// The script effect table as the chain sees it: 32 slots in table order. The table belongs to
// the script overlay resources; `scriptShadersActive` counts its fullscreen entries.
constexpr int kScriptEffectSlots = 32;
struct ScriptEffectView {
  ID3DXEffect* effect;  // null: free slot
  bool fullscreen;      // run after the chain as an extra fullscreen pass
};
ScriptEffectView ScriptEffectSlot(int slot);
extern int scriptShadersActive;
