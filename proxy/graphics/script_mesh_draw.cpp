// The script meshes drawn at the end of the world's last scene, in a state of their own that
// the game gets back afterwards.
#include "graphics/graphics_state.h"
#include "graphics/lighting_fix.h"
#include "graphics/script_resources.h"

namespace {

constexpr DWORD kTextureStages = 8;

void SetLights(const MeshSlot& m, BOOL on) {
  for (uint32_t i = 0; i < m.lightCount; ++i) realDevice->LightEnable(m.lights[i], on);
}

void SetWorldViewProj(ID3DXEffect* effect, const MeshSlot& m) {
  const D3DXMATRIX worldViewProj = m.worldMatrix * frame.viewMatrix * frame.projMatrix;
  effect->SetMatrix("worldviewproj", &worldViewProj);
}

// A mesh without a material list still has its faces in subset 0.
DWORD SubsetCount(const MeshSlot& m) { return m.materialCount ? m.materialCount : 1; }

void DrawSubsets(const MeshSlot& m) {
  for (DWORD j = 0; j < SubsetCount(m); ++j) {
    realDevice->SetTexture(0, j < kMaxMeshMaterials ? m.textures[j] : nullptr);
    m.mesh->DrawSubset(j);
  }
}

void DrawBuffers(const MeshSlot& m) {
  DrawIndexed(D3DPT_TRIANGLELIST, 0, 0, m.vertexCount, 0, m.triangleCount);
}

void DrawOnce(const MeshSlot& m) {
  if (m.subsetMode) {
    DrawSubsets(m);
  } else {
    DrawBuffers(m);
  }
}

void DrawMesh(const MeshSlot& m) {
  realDevice->SetTransform(D3DTS_WORLD, &m.worldMatrix);
  SetLights(m, TRUE);
  if (m.subsetMode) {
    for (DWORD s = 1; s < kTextureStages; ++s) realDevice->SetTexture(s, nullptr);
  } else {
    for (DWORD s = 0; s < kTextureStages; ++s) realDevice->SetTexture(s, m.textures[s]);
    for (DWORD s = 1; s < deviceResources.caps.MaxStreams; ++s) SetVertexStream(s, nullptr, 0);
    SetVertexStream(0, m.vertexBuffer, m.stride);
    SetIndexBuffer(m.indexBuffer);
    SetVertexFormat(m.vertexFormat);
  }
  if (!m.effect) {
    DrawOnce(m);
  } else {
    SetWorldViewProj(m.effect, m);
    UINT passes = 0;
    if (SUCCEEDED(m.effect->Begin(&passes, 0))) {
      for (UINT i = 0; i < passes; ++i) {
        BeginEffectPass(m.effect, i);
        DrawOnce(m);
        EndEffectPass(m.effect);
      }
      m.effect->End();
    }
  }
  SetLights(m, FALSE);
}

}  // namespace

void DrawScriptMeshes() {
  const D3DStateBlock stateBlock = deviceResources.stateBlock;
  // Without the state block the game could not get its state back.
  if (!realDevice || !stateBlock || FAILED(CaptureStateBlock(stateBlock))) return;
  realDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  realDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
  realDevice->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
  realDevice->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  realDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  realDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  realDevice->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  // A state block made before the game set a light does not hold that light, so the lights
  // the meshes switch off are switched back by hand.
  static BOOL wasOn[kLightIndexLimit];
  const uint32_t recorded = lights.recordedLightCount;
  for (uint32_t i = 0; i < recorded; ++i) {
    wasOn[i] = FALSE;
    realDevice->GetLightEnable(lights.recordedLights[i], &wasOn[i]);
    realDevice->LightEnable(lights.recordedLights[i], FALSE);
  }
  for (const MeshSlot& m : scriptResources.meshes) {
    if (m.used && m.visible && m.mesh) DrawMesh(m);
  }
  ApplyStateBlock(stateBlock);
  // Backwards, so a light recorded twice ends as its first record found it.
  for (uint32_t i = recorded; i-- > 0;) realDevice->LightEnable(lights.recordedLights[i], wasOn[i]);
  ForgetDeviceLights();
}
