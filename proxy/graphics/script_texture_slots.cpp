// The script texture table.
#include <cstdio>
#include <cstring>

#include "graphics/graphics_state.h"
#include "graphics/script_resources.h"
#include "graphics/video_textures.h"

namespace {

// Put in front of each plain texture name to build the path handed to D3DX.
constexpr const char* kTextureFolder = "Data Files\\Textures\\";

}  // namespace

// Returns the slot that already holds the name, so repeated requests share one texture; otherwise
// loads into the lowest free slot. The result is -1 when loading is off, the table is full, there
// is no device, or the name or its file is refused.
int FindOrLoadTexture(const char* name, LoadMode load) {
  int free = -1;
  for (int i = 0; i < kTextureSlots; ++i) {
    const TextureSlot& t = scriptResources.textures[i];
    if (t.texture && std::strcmp(t.name, name) == 0) return i;
    if (!t.texture && free < 0) free = i;
  }
  if (!load || free < 0 || !realDevice) return -1;
  TextureSlot& t = scriptResources.textures[free];
  // A name starting with # is a video; the rest of it follows the rule of texture names.
  if (name[0] == '#') {
    if (!ValidResourceName(name + 1) || !LoadVideoTexture(name + 1, &t.texture, &t.video)) {
      t = TextureSlot{};
      return -1;
    }
  } else {
    if (!ValidResourceName(name)) return -1;
    char path[96];
    std::snprintf(path, sizeof(path), "%s%s", kTextureFolder, name);
    if (FAILED(D3DXCreateTextureFromFileA(realDevice, path, &t.texture)) || !t.texture) {
      t.texture = nullptr;
      return -1;
    }
  }
  // Stored only after a successful load; later lookups compare against it.
  std::snprintf(t.name, sizeof(t.name), "%s", name);
  return free;
}

void FreeTexture(int slot) {
  if (slot < 0 || slot >= kTextureSlots) return;
  TextureSlot& t = scriptResources.textures[slot];
  if (t.video) ReleaseVideo(t.video);
  if (t.texture) t.texture->Release();
  // A null texture marks the slot free again. Sharers are not counted, so one call ends the
  // texture for every user of the slot.
  t = TextureSlot{};
}
