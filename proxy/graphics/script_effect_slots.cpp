// The script effect table; the shader chain runs its fullscreen entries after its own.
#include <cstdio>
#include <cstring>

#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"

int scriptShadersActive;

namespace {

constexpr const char* kEffectFolder = "Data Files\\shaders\\";

}  // namespace

ScriptEffectView ScriptEffectSlot(int slot) {
  if (slot < 0 || slot >= kEffectSlots) return ScriptEffectView{nullptr, false};
  const EffectSlot& e = scriptResources.effects[slot];
  return ScriptEffectView{e.effect, e.fullscreen};
}

int FindOrLoadEffect(const char* name, LoadMode load) {
  if (!settings.useVideoMemory) return -1;
  int free = -1;
  for (int i = 0; i < kEffectSlots; ++i) {
    const EffectSlot& e = scriptResources.effects[i];
    if (e.effect && std::strcmp(e.name, name) == 0) return i;
    if (!e.effect && free < 0) free = i;
  }
  if (!load || free < 0 || !realDevice || !ValidResourceName(name)) return -1;
  char path[96];
  std::snprintf(path, sizeof(path), "%s%s", kEffectFolder, name);
  EffectSlot& e = scriptResources.effects[free];
  if (FAILED(CreateEffectFromFile(path, &e.effect, nullptr)) || !e.effect) {
    e.effect = nullptr;
    return -1;
  }
  std::snprintf(e.name, sizeof(e.name), "%s", name);
  BindShaderTextures(e.effect);
  e.requiresLights = EffectUsesParameter(e.effect, "requireslights");
  return free;
}

void FreeEffect(int slot) {
  if (slot < 0 || slot >= kEffectSlots) return;
  ScriptResources& r = scriptResources;
  EffectSlot& e = r.effects[slot];
  // The count follows the fullscreen entries, so a freed pass no longer keeps the chain on.
  if (e.fullscreen && scriptShadersActive > 0) --scriptShadersActive;
  // A marker effect begun for the game's draws is ended before it goes.
  if (slot == r.activeMarkerEffect && r.markerPassCount > 0 && e.effect) {
    if (r.markerPassCount == 1) EndEffectPass(e.effect);
    e.effect->End();
    r.markerPassCount = 0;
  }
  if (e.effect) e.effect->Release();
  e = EffectSlot{};
}
