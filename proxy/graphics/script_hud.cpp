// HUD elements: textures a script places on the screen, drawn with the overlay sprite before
// the shader chain runs.
#include <cstdio>
#include <cstring>

#include "graphics/graphics_state.h"
#include "graphics/script_resources.h"

// Keeps a fixed table of named textures for the screen and draws the visible ones with one shared
// sprite. A name is looked up first, and only a new name with a texture file takes a free slot. A
// non-null texture is what marks a slot used, so creation fills it and freeing clears it. A new
// element starts hidden, because its slot is zeroed and visibility is left to the caller.
int FindOrCreateHud(const char* name, const char* textureFile) {
  if (std::strlen(name) >= kElementNameSize) return -1;
  ScriptResources& r = scriptResources;
  int free = -1;
  for (int i = 0; i < kHudSlots; ++i) {
    if (r.huds[i].texture && std::strcmp(r.huds[i].name, name) == 0) return i;
    // The first free slot is only remembered: the name may still turn up in a later slot.
    if (!r.huds[i].texture && free < 0) free = i;
  }
  if (!textureFile || !textureFile[0] || free < 0) return -1;
  const int texture = FindOrLoadTexture(textureFile, kLoad);
  if (texture < 0) return -1;
  HudSlot& h = r.huds[free];
  h = HudSlot{};
  h.texture = r.textures[texture].texture;
  // The element's own reference keeps the texture alive after its texture slot is freed.
  h.texture->AddRef();
  std::snprintf(h.name, sizeof(h.name), "%s", name);
  h.scale = D3DXVECTOR2(1, 1);
  h.position = D3DXVECTOR2(0, 0);
  return free;
}

// An index out of range, such as the -1 of a failed lookup, is ignored.
void FreeHud(int slot) {
  if (slot < 0 || slot >= kHudSlots) return;
  ScriptResources& r = scriptResources;
  HudSlot& h = r.huds[slot];
  // hudActive counts the visible elements; a freed one is no longer drawn.
  if (h.visible && r.hudActive > 0) --r.hudActive;
  if (h.texture) h.texture->Release();
  if (h.effect) h.effect->Release();
  h = HudSlot{};
}

void DrawHudElements() {
  ID3DXSprite* sprite = deviceResources.overlaySprite;
  if (!realDevice || !sprite) return;
  realDevice->BeginScene();
  BeginSprites(sprite);
  for (const HudSlot& h : scriptResources.huds) {
    if (!h.texture || !h.visible) continue;
    if (h.effect) {
      UINT passes = 0;
      // An element whose effect cannot begin is not drawn in this frame.
      if (SUCCEEDED(h.effect->Begin(&passes, 0))) {
        for (UINT i = 0; i < passes; ++i) {
          BeginEffectPass(h.effect, i);
          DrawSprite(sprite, h.texture, h.scale, h.position, 0xFFFFFFFF);
          EndEffectPass(h.effect);
        }
        h.effect->End();
      }
    } else {
      DrawSprite(sprite, h.texture, h.scale, h.position, 0xFFFFFFFF);
    }
  }
  sprite->End();
  realDevice->EndScene();
}
