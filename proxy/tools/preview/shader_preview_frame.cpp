// One frame of the shader preview: the image alone, or the image through every effect of
// the chain in order, presented to the settings program's window.
#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_variables.h"
#include "tools/preview/shader_preview.h"

namespace {

void Copy(D3DSurface* from, D3DSurface* to) {
  if (from && to) CopyWholeSurface(from, to);
}

void DrawQuad() { realDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); }

// From the second effect on, each reads the one before it through lastshader on stage 0.
void DrawThroughChain() {
  DeviceResources& r = deviceResources;
  const DWORD tick = GetTickCount();
  shaderVariables.linvar = LinVarAt(tick);
  shaderVariables.sinvar = SinVarAt(tick);
  realDevice->BeginScene();
  for (DWORD stage = 0; stage < 6; ++stage) realDevice->SetTexture(stage, r.thisframeTexture);
  for (int j = 0; j < shaderChain.count; ++j) {
    ID3DXEffect* effect = shaderChain.effects[j];
    effect->SetVector("sinvar", &shaderVariables.sinvar);
    effect->SetVector("linvar", &shaderVariables.linvar);
    SetEffectDword(effect, "tickcount", tick);
    if (j > 0) Copy(r.lastpass, r.lastshader);
    if (j == 1) realDevice->SetTexture(0, r.lastshaderTexture);
    UINT passes = 0;
    if (SUCCEEDED(effect->Begin(&passes, 0))) {
      for (UINT p = 0; p < passes; ++p) {
        BeginEffectPass(effect, p);
        DrawQuad();
        EndEffectPass(effect);
        Copy(r.backBuffer, r.lastpass);
      }
      effect->End();
    }
  }
  realDevice->EndScene();
  Copy(r.backBuffer, r.lastpass);
}

}  // namespace

extern "C" void WINAPI VyrShader_RenderFrame(DWORD withShaders) {
  if (kReducedBuild || preview.ended || !preview.ready || !realDevice) return;
  realDevice->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
  // An empty chain shows the image as it is: the target was cleared, so nothing would.
  if ((withShaders & 0xFF) == 0 || shaderChain.count == 0) {
    realDevice->SetTexture(0, deviceResources.thisframeTexture);
    realDevice->BeginScene();
    DrawQuad();
    realDevice->EndScene();
  } else {
    DrawThroughChain();
  }
  realDevice->Present(nullptr, nullptr, nullptr, nullptr);
}
