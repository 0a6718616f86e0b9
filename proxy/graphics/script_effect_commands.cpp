// Group S: script effects, as extra fullscreen passes and through their variables.
#include "core/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_resources.h"
#include "graphics/shader_chain.h"

namespace {

// The variable commands' target: the named effect, or with no name the chain's first one.
ID3DXEffect* VariableTarget(const char* name) {
  if (!name[0]) return shaderChain.count > 0 ? shaderChain.effects[0] : nullptr;
  // Naming an effect that is not loaded yet loads it; the result is null if that fails, so each
  // caller tests it.
  const int e = FindOrLoadEffect(name, kLoad);
  return e >= 0 ? scriptResources.effects[e].effect : nullptr;
}

// Points into the effect table, or is null when there is no such entry. kLookup finds loaded
// effects only, while kLoad may also fill the first free slot from a file.
EffectSlot* Slot(const char* name, LoadMode load) {
  const int e = FindOrLoadEffect(name, load);
  return e >= 0 ? &scriptResources.effects[e] : nullptr;
}

}  // namespace

void RunEffectCommand(const ScriptCommand& c) {
  ScriptResources& r = scriptResources;
  const char* name = c.strings[0];
  const char* variable = c.strings[1];
  switch (c.code) {
    case 'w':
      for (int i = 0; i < kEffectSlots; ++i) {
        // FreeEffect also keeps scriptShadersActive in step and ends a marker effect that is still
        // begun.
        if (r.effects[i].effect) FreeEffect(i);
      }
      break;
    case 'd':
      // The switch is a toggle, so d and e test the setting first, and repeating either command
      // changes nothing.
      if (settings.hardwareShader) ToggleHardwareShader();
      break;
    case 'e':
      if (!settings.hardwareShader) ToggleHardwareShader();
      break;
    case 't': ToggleHardwareShader(); break;
    case 'E':
      if (EffectSlot* e = Slot(name, kLoad)) {
        // Counted only on a real change: two E commands for one effect add 1, not 2. FreeEffect
        // relies on the count matching the fullscreen entries.
        if (!e->fullscreen) {
          e->fullscreen = true;
          ++scriptShadersActive;
        }
      }
      break;
    case 'D':
      // Lookup only, since switching off an effect that is not loaded should not load it.
      if (EffectSlot* e = Slot(name, kLookup)) {
        if (e->fullscreen) {
          e->fullscreen = false;
          --scriptShadersActive;
        }
      }
      break;
    case 'l': FindOrLoadEffect(name, kLoad); break;
    case 'g':
    case 'n':
      // Replaces the value FindOrLoadEffect took from the effect's own "requireslights" parameter.
      if (EffectSlot* e = Slot(name, kLoad)) e->requiresLights = c.code == 'g';
      break;
    // An unknown name gives -1, which FreeEffect ignores.
    case 'f': FreeEffect(FindOrLoadEffect(name, kLookup)); break;
    case 's':
      if (EffectSlot* e = Slot(name, kLoad)) e->effect->SetTechnique(variable);
      break;
    case 'L':
      if (ID3DXEffect* e = VariableTarget(name)) SetEffectDword(e, variable, c.u32);
      break;
    case 'F':
      if (ID3DXEffect* e = VariableTarget(name)) e->SetFloat(variable, c.floats[0]);
      break;
    case 'V':
      if (ID3DXEffect* e = VariableTarget(name)) {
        const D3DXVECTOR4 v(c.floats[0], c.floats[1], c.floats[2], c.floats[3]);
        e->SetVector(variable, &v);
      }
      break;
    case 'T':
      if (ID3DXEffect* e = VariableTarget(name)) {
        const int t = FindOrLoadTexture(c.strings[2], kLoad);
        // If the texture cannot be loaded, the variable keeps its earlier texture.
        if (t >= 0) e->SetTexture(variable, r.textures[t].texture);
      }
      break;
    default: break;
  }
}
