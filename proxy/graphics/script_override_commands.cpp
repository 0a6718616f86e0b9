// Group w: the render-state overrides of the device proxy. While an override is off the
// proxy records the game's value into it, so a reply for an override that is off is the
// game's last value.
#include "graphics/graphics_state.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_resources.h"
#include "graphics/script_overrides.h"
#include "scriptlink/command_values.h"

namespace {

// Sets, clears and reports the overrides that replace the game's lighting colours, sun and scene
// texture. Most commands only change the shared overrides record: a lower-case letter stores a
// value and switches it on, and its capital switches it off. The ambient colour is also sent to
// the device at once. Queries append three floats to the reply, with packed colours unpacked
// first.
D3DCOLOR Colour(const ScriptCommand& c) { return PackScriptColour(c.floats[0], c.floats[1], c.floats[2]); }

void ReplyColour(ReplyBuffer& reply, D3DCOLOR colour) {
  float rgb[3];
  UnpackScriptColour(colour, rgb);
  reply.AppendFloats(rgb, 3);
}

void ReplyFloats(ReplyBuffer& reply, float a, float b, float c) {
  const float v[3] = {a, b, c};
  reply.AppendFloats(v, 3);
}

void SetSceneTexture(D3DBaseTexture* texture) {
  // The new reference comes first, so setting the texture already held does not release it to
  // nothing.
  if (texture) texture->AddRef();
  if (overrides.sceneTextureOverride) overrides.sceneTextureOverride->Release();
  overrides.sceneTextureOverride = texture;
}

}  // namespace

void RunOverrideCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  ScriptOverrides& o = overrides;
  switch (c.code) {
    case 'm': o.overridesOn = true; break;
    // The master switch leaves the single overrides' flags and values alone, so they are still set
    // when it comes back on.
    case 'M': o.overridesOn = false; break;
    case 'a':
      o.ambientOverride = ColourOverride{true, Colour(c)};
      // Takes effect now, without waiting for the next time the state is set, and whether or not
      // the master switch is on.
      if (realDevice) realDevice->SetRenderState(D3DRS_AMBIENT, o.ambientOverride.colour);
      break;
    // Clears only the flag: the colour stays stored, and the device's ambient state is not touched
    // here.
    case 'A': o.ambientOverride.on = false; break;
    case 'l': ReplyColour(reply, o.ambientOverride.colour); break;
    case 'b': o.clearColourOverride = ColourOverride{true, Colour(c)}; break;
    case 'B': o.clearColourOverride.on = false; break;
    case 'L': ReplyColour(reply, o.clearColourOverride.colour); break;
    case 's': o.firstSceneAmbient = ColourOverride{true, Colour(c)}; break;
    case 'S': o.firstSceneAmbient.on = false; break;
    case 'h': o.lastSceneAmbient = ColourOverride{true, Colour(c)}; break;
    case 'H': o.lastSceneAmbient.on = false; break;
    // Scripts give no alpha, so it is fixed at 1; the reply to g leaves it out.
    case 'c': o.sunColourOverride = ColourValueOverride{true, {c.floats[0], c.floats[1], c.floats[2], 1.0f}}; break;
    case 'C': o.sunColourOverride.on = false; break;
    case 'g': {
      const D3DCOLORVALUE& v = o.sunColourOverride.value;
      ReplyFloats(reply, v.r, v.g, v.b);
      break;
    }
    case 'd': o.sunDirectionOverride = DirectionOverride{true, {c.floats[0], c.floats[1], c.floats[2]}}; break;
    case 'D': o.sunDirectionOverride.on = false; break;
    case 'G': {
      const D3DVECTOR& v = o.sunDirectionOverride.value;
      ReplyFloats(reply, v.x, v.y, v.z);
      break;
    }
    case 't': {
      const int t = FindOrLoadTexture(c.strings[0], kLoad);
      // A failed load keeps the current scene texture; T is the command that removes it.
      if (t >= 0) SetSceneTexture(scriptResources.textures[t].texture);
      break;
    }
    case 'T': SetSceneTexture(nullptr); break;
    default: break;
  }
}
