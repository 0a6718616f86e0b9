// The game's file-open hook and the look at marker files before the game reads them.
#include <windows.h>

#include <cstring>

#include "core/back_end.h"
#include "core/graphics_settings.h"
#include "graphics/marker_file_format.h"
#include "graphics/marker_texture.h"
#include "graphics/script_resources.h"

namespace {

GameFileOpen gameFileOpen;  // the routine the game's pointer held before the hook

bool InspectedExtension(const char* fileName) {
  const size_t n = std::strlen(fileName);
  if (n < 3) return false;
  const char* end = fileName + n - 3;
  return std::strcmp(end, "dds") == 0 || std::strcmp(end, "tga") == 0 || std::strcmp(end, "bmp") == 0;
}

}  // namespace

// The supported game build keeps its file-open routine here and calls it through there; only
// that build gets past the start-up version check.
constexpr uintptr_t kGameFileOpenRoutine = 0x7462E0;
constexpr uintptr_t kGameFileOpenPointer = 0x776E70;

void InstallMarkerFileHook() {
  InstallFileOpenHookAt(reinterpret_cast<GameFileOpen*>(kGameFileOpenRoutine),
                        reinterpret_cast<GameFileOpen*>(kGameFileOpenPointer));
}

void InstallFileOpenHookAt(GameFileOpen* routine, GameFileOpen* pointer) {
  gameFileOpen = *routine;
  // Without a routine to call onward every file the game opens would fail.
  if (gameFileOpen) *pointer = FileOpenHook;
}

void* __cdecl FileOpenHook(const char* fileName, const char* mode) {
  if (settings.markerTextures && fileName && InspectedExtension(fileName)) InspectMarkerFile(&fileName);
  return gameFileOpen ? gameFileOpen(fileName, mode) : nullptr;
}

void InspectMarkerFile(const char** fileName) {
  HANDLE file = CreateFileA(*fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  uint8_t bytes[kMarkerFileBytes];
  DWORD n = 0;
  const BOOL read = ReadFile(file, bytes, sizeof(bytes), &n, nullptr);
  CloseHandle(file);
  MarkerFileNames names;
  if (!read || !ParseMarkerFile(bytes, n, names)) return;
  *fileName = kMarkerDefaultTexture;
  const char* textureName = names.texture;
  const char* effectName = names.effect;
  if (!textureName[0]) return;

  ScriptResources& r = scriptResources;
  const int found = FindMarkerSlot(textureName);
  if (found >= 0) {
    r.currentMarkerSlot = static_cast<uint8_t>(found);
    r.markerPending = true;
    return;
  }
  int free = -1;
  for (int i = 0; i < kMarkerSlots && free < 0; ++i) {
    if (!r.markers[i].name[0]) free = i;
  }
  if (free < 0) return;
  MarkerSlot& s = r.markers[free];
  const int t = FindOrLoadTexture(textureName, kLoad);
  if (t < 0) {
    s.textureIndex = kNoSlot;
    return;
  }
  const int e = effectName[0] ? FindOrLoadEffect(effectName, kLoad) : -1;
  s.textureIndex = static_cast<uint8_t>(t);
  s.effectIndex = e < 0 ? kNoSlot : static_cast<uint8_t>(e);
  s.ownsResources = true;
  CopyMarkerName(s.name, sizeof(s.name), textureName);
  r.currentMarkerSlot = static_cast<uint8_t>(free);
  r.markerPending = true;
}

int FindMarkerSlot(const char* name) {
  if (!name[0]) return -1;  // a free slot's name is empty
  for (int i = 0; i < kMarkerSlots; ++i) {
    if (std::strcmp(scriptResources.markers[i].name, name) == 0) return i;
  }
  return -1;
}
