// Loading the chain: the list file, the effects and their textures.
#include "graphics/shader_chain.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "core/trace.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain_messages.h"
#include "graphics/shader_list.h"

ShaderChain shaderChain;

namespace {

constexpr size_t kMaxTexturePath = kMaxShaderTexturePath;

void BindNamedTextures(ID3DXEffect* effect) {
  char parameter[24];
  for (unsigned n = 1;; ++n) {
    std::snprintf(parameter, sizeof(parameter), "%s%u", shader_names::kTextureNamePrefix, n);
    LPCSTR name = nullptr;
    if (FAILED(effect->GetString(parameter, &name))) return;
    char path[kMaxTexturePath + 1];
    if (!name || std::strlen(kShaderTextureFolder) + std::strlen(name) > kMaxTexturePath) continue;
    std::snprintf(path, sizeof(path), "%s%s", kShaderTextureFolder, name);
    D3DTexture* texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileA(realDevice, path, &texture)) || !texture) continue;
    std::snprintf(parameter, sizeof(parameter), "%s%u", shader_names::kTexturePrefix, n);
    // The effect keeps its own reference for as long as it lives.
    effect->SetTexture(parameter, texture);
    texture->Release();
  }
}

// The loader's messages, for the trace; asked for only while the trace is on.
void TraceNotLoaded(const char* file, HRESULT hr, ID3DXBuffer* errors) {
  const char* text = errors ? static_cast<const char*>(errors->GetBufferPointer()) : nullptr;
  const int length = text ? static_cast<int>(strnlen(text, errors->GetBufferSize())) : 0;
  Trace("effect %s not loaded (0x%08lx)%s%.*s", file, static_cast<unsigned long>(hr), length ? ": " : "", length,
        text ? text : "");
}

void AddEffect(const char* file) {
  if (shaderChain.count >= kMaxChainEffects) {
    Trace("effect %s left out: the chain holds %d", file, kMaxChainEffects);
    return;
  }
  ID3DXEffect* effect = nullptr;
  ID3DXBuffer* errors = nullptr;
  HRESULT hr = CreateEffectFromFile(file, &effect, TraceOn() ? &errors : nullptr);
  if (FAILED(hr) || !effect) {
    TraceNotLoaded(file, FAILED(hr) ? hr : E_FAIL, errors);
    if (errors) errors->Release();
    return;
  }
  if (errors) errors->Release();
  effect->SetTechnique(kShaderTechnique);
  BindShaderTextures(effect);
  shaderChain.effects[shaderChain.count++] = effect;
  Trace("effect %s loaded", file);
}

}  // namespace

void LoadShaderChain() {
  ReleaseShaderChain();
  FILE* list = std::fopen(kShaderListFile, "rb");
  if (!list) {
    Trace("no %s: no shader chain", kShaderListFile);
    settings.hardwareShader = 0;
    return;
  }
  ShaderListReader reader;
  // Names past the 32nd effect are still read, so a name that is too long is refused wherever
  // it stands.
  for (int c; (c = std::fgetc(list)) != EOF;) {
    ShaderListReader::Result result = reader.Feed(static_cast<uint8_t>(c));
    if (result == ShaderListReader::Result::TooLong) {
      std::fclose(list);
      ShowFatalError(msg::kShaderNameTooLong);
    }
    if (result == ShaderListReader::Result::Name) AddEffect(reader.name());
  }
  std::fclose(list);
}

void BindFrameTextures(ID3DXEffect* effect) {
  const DeviceResources& r = deviceResources;
  effect->SetTexture(shader_names::kThisFrame, r.thisframeTexture);
  effect->SetTexture(shader_names::kLastFrame, r.lastframeTexture);
  effect->SetTexture(shader_names::kLastPass, r.lastpassTexture);
  effect->SetTexture(shader_names::kLastShader, r.lastshaderTexture);
  D3DXVECTOR4 rcpres(r.rcpres);
  effect->SetVector(shader_names::kRcpRes, &rcpres);
}

void BindShaderTextures(ID3DXEffect* effect) {
  BindFrameTextures(effect);
  BindNamedTextures(effect);
}

namespace {

// The chain's effects, then the script effects, which take the frame textures as well.
template <class Fn>
void ForEachFrameEffect(Fn fn) {
  for (int i = 0; i < shaderChain.count; ++i) {
    if (shaderChain.effects[i]) fn(shaderChain.effects[i]);
  }
  for (int i = 0; i < kScriptEffectSlots; ++i) {
    if (ID3DXEffect* effect = ScriptEffectSlot(i).effect) fn(effect);
  }
}

}  // namespace

// An effect's references keep the frame textures alive, and a Reset is refused while any
// object of the default pool lives.
void ShaderChainLost() {
  ForEachFrameEffect([](ID3DXEffect* effect) {
    static const char* const kFrameTextures[] = {shader_names::kThisFrame, shader_names::kLastFrame,
                                                 shader_names::kLastPass, shader_names::kLastShader};
    for (const char* name : kFrameTextures) effect->SetTexture(name, nullptr);
    effect->OnLostDevice();
  });
}

void ShaderChainReset() {
  ForEachFrameEffect([](ID3DXEffect* effect) {
    effect->OnResetDevice();
    BindFrameTextures(effect);
  });
}

void ReleaseShaderChain() {
  for (int i = 0; i < shaderChain.count; ++i) {
    if (shaderChain.effects[i]) shaderChain.effects[i]->Release();
    shaderChain.effects[i] = nullptr;
  }
  shaderChain.count = 0;
}
