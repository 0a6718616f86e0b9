#pragma once
// Render-state overrides the script extender sets and clears. While an override is off, the
// interception records the game's own value into it, so switching it on later starts from
// what the game had.
#include "graphics/device_calls.h"

struct ColourOverride {
  bool on;
  D3DCOLOR colour;
};
struct ColourValueOverride {
  bool on;
  D3DCOLORVALUE value;
};
struct DirectionOverride {
  bool on;
  D3DVECTOR value;
};

struct ScriptOverrides {
  bool overridesOn;  // master switch
  ColourOverride ambientOverride;
  ColourOverride fogColourOverride;
  ColourOverride clearColourOverride;
  DirectionOverride sunDirectionOverride;
  ColourValueOverride sunColourOverride;
  ColourOverride firstSceneAmbient;
  ColourOverride lastSceneAmbient;
  D3DBaseTexture* sceneTextureOverride;  // non-null means on; one reference held
};
extern ScriptOverrides overrides;
