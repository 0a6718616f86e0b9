// Running the chain over the finished frame, inside Present.
#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_chain_messages.h"
#include "graphics/shader_variables.h"

namespace {

constexpr DWORD kStages = 6;
constexpr UINT kQuadStride = sizeof(QuadVertex);

void CopySurface(D3DSurface* from, D3DSurface* to) {
  if (from && to) CopyWholeSurface(from, to);
}

void BindToAllStages(D3DBaseTexture* texture) {
  for (DWORD stage = 0; stage < kStages; ++stage) realDevice->SetTexture(stage, texture);
}

bool ThirtyTwoBitPixels(D3DFORMAT format) { return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8; }

// The plug-in edits a system-memory copy of the frame, which then replaces the back buffer.
// It is promised rows of 32-bit pixels: a frame of any other format would have it write past
// the end of each row, so it never sees one.
void RunSoftwareShader() {
  DeviceResources& r = deviceResources;
  if (!r.softwareShaderSurface || !r.softwareShaderEntry || !ThirtyTwoBitPixels(r.backBufferDesc.Format)) return;
  CopySurface(r.backBuffer, r.softwareShaderSurface);
  D3DLOCKED_RECT locked{};
  if (FAILED(r.softwareShaderSurface->LockRect(&locked, nullptr, 0))) return;
  r.softwareShaderEntry(static_cast<DWORD>(locked.Pitch), locked.pBits);
  r.softwareShaderSurface->UnlockRect();
  CopySurface(r.softwareShaderSurface, r.backBuffer);
}

// lastframe and lastpass are kept only while some effect reads them: each costs a copy of the
// whole back buffer (one per pass for lastpass), and an effect that binds neither needs
// neither. Every loaded effect counts, running this frame or not, so one that starts running
// finds them kept; an effect loaded later sees them from its second frame on.
struct PastReads {
  bool lastframe = false;
  bool lastpass = false;
};

bool Reads(ID3DXEffect* effect, const char* texture) { return EffectUsesParameter(effect, texture); }

PastReads PastTexturesRead() {
  PastReads reads;
  auto add = [&reads](ID3DXEffect* effect) {
    if (!effect) return;
    reads.lastframe = reads.lastframe || Reads(effect, shader_names::kLastFrame);
    reads.lastpass = reads.lastpass || Reads(effect, shader_names::kLastPass);
  };
  for (int i = 0; i < shaderChain.count; ++i) add(shaderChain.effects[i]);
  for (int slot = 0; slot < kScriptEffectSlots; ++slot) add(ScriptEffectSlot(slot).effect);
  return reads;
}

// k counts the effects run so far this frame. From the second one on each effect reads the
// result of the one before it through lastshader.
void RunEffect(ID3DXEffect* effect, int& k, bool setVariables, DWORD tick, const PastReads& past) {
  DeviceResources& r = deviceResources;
  if (k > 0) {
    CopySurface(r.backBuffer, r.lastshader);
    if (k == 1) BindToAllStages(r.lastshaderTexture);
  }
  if (setVariables) SetShaderVariables(effect, tick);
  UINT passes = 0;
  if (SUCCEEDED(effect->Begin(&passes, 0))) {
    for (UINT i = 0; i < passes; ++i) {
      BeginEffectPass(effect, i);
      realDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
      EndEffectPass(effect);
      if (past.lastpass) CopySurface(r.backBuffer, r.lastpass);
    }
    effect->End();
  }
  ++k;
}

void RunEffectPasses(DWORD tick) {
  DeviceResources& r = deviceResources;
  realDevice->BeginScene();
  D3DBaseTexture* saved[kStages] = {};
  for (DWORD stage = 0; stage < kStages; ++stage) {
    realDevice->GetTexture(stage, &saved[stage]);
    realDevice->SetTexture(stage, r.thisframeTexture);
  }
  SetVertexStream(0, r.fullscreenQuad, kQuadStride);
  VertexProcessing processing{};
  SaveVertexProcessing(&processing);
  SetVertexFormat(kQuadFvf);
  DWORD cullMode = D3DCULL_CCW;
  realDevice->GetRenderState(D3DRS_CULLMODE, &cullMode);
  realDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);

  const PastReads past = PastTexturesRead();
  int k = 0;
  if (settings.hardwareShader) {
    for (int i = 0; i < shaderChain.count; ++i) RunEffect(shaderChain.effects[i], k, true, tick, past);
  }
  // Script effects got their per-frame variables at the start of Present.
  for (int slot = 0; slot < kScriptEffectSlots; ++slot) {
    ScriptEffectView script = ScriptEffectSlot(slot);
    if (script.effect && script.fullscreen) RunEffect(script.effect, k, false, tick, past);
  }

  realDevice->SetRenderState(D3DRS_CULLMODE, cullMode);
  RestoreVertexProcessing(&processing);
  if (past.lastframe) CopySurface(r.thisframe, r.lastframe);
  for (DWORD stage = 0; stage < kStages; ++stage) {
    realDevice->SetTexture(stage, saved[stage]);
    if (saved[stage]) saved[stage]->Release();
  }
  realDevice->EndScene();
}

}  // namespace

void RunShaderChain(DWORD tick) {
  DeviceResources& r = deviceResources;
  // Between a refused Reset and the next the frame textures and the quad are gone.
  if (!realDevice || r.lost) return;
  const bool scripts = scriptShadersActive != 0;
  if (settings.hardwareShader || settings.aaColourFix || scripts) CopySurface(r.backBuffer, r.thisframe);
  if (settings.softwareShader && r.softwareShaderLoaded) RunSoftwareShader();
  if (settings.hardwareShader || scripts) RunEffectPasses(tick);
}
