// Group H: HUD elements. Every command but Hl only looks its element up.
#include "graphics/graphics_state.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_resources.h"

namespace {

// Turns script commands into changes of the HUD table. Freeing all elements and creating one are
// handled first; the other codes need an existing name and do nothing without it. Replace takes
// the new reference before dropping the old one, so setting the object already held cannot destroy
// it.
template <class T>
void Replace(T*& held, T* next) {
  if (next) next->AddRef();
  if (held) held->Release();
  held = next;
}

}  // namespace

void RunHudCommand(const ScriptCommand& c) {
  ScriptResources& r = scriptResources;
  const char* name = c.strings[0];
  const char* file = c.strings[1];
  if (c.code == 'w') {
    for (int i = 0; i < kHudSlots; ++i) {
      if (r.huds[i].texture) FreeHud(i);
    }
    return;
  }
  if (c.code == 'l') {
    FindOrCreateHud(name, file);
    return;
  }
  const int slot = FindOrCreateHud(name, nullptr);
  if (slot < 0) return;
  HudSlot& h = r.huds[slot];
  switch (c.code) {
    case 'p': h.position = D3DXVECTOR2(c.floats[0], c.floats[1]); break;
    case 's': h.scale = D3DXVECTOR2(c.floats[0], c.floats[1]); break;
    case 'F': {
      D3DSURFACE_DESC desc{};
      if (FAILED(h.texture->GetLevelDesc(0, &desc)) || !desc.Width || !desc.Height) break;
      // Stretches the texture over the back buffer: 256 by 256 on a 1024 by 768 screen gives
      // scales of 4 and 3.
      h.scale = D3DXVECTOR2(static_cast<float>(deviceResources.backBufferWidth) / desc.Width,
                            static_cast<float>(deviceResources.backBufferHeight) / desc.Height);
      h.position = D3DXVECTOR2(0, 0);
      break;
    }
    case 'e':
      // Showing an element twice must not count it twice in hudActive.
      if (!h.visible) {
        h.visible = true;
        ++r.hudActive;
      }
      break;
    case 'd':
      if (h.visible) {
        h.visible = false;
        --r.hudActive;
      }
      break;
    case 'f': FreeHud(slot); break;
    case 't': {
      const int t = file[0] ? FindOrLoadTexture(file, kLoad) : -1;
      // A failed load keeps the old texture, since a null one would mark the slot free.
      if (t >= 0) Replace(h.texture, r.textures[t].texture);
      break;
    }
    case 'E': {
      const int e = file[0] ? FindOrLoadEffect(file, kLoad) : -1;
      // An empty file name removes the effect, while a failed load keeps the current one.
      if (!file[0] || e >= 0) Replace(h.effect, e >= 0 ? r.effects[e].effect : nullptr);
      break;
    }
    default: break;
  }
}
