#pragma once
// The resources scripts ask for: textures, effects, meshes placed in the world, HUD elements
// drawn over the frame, and the marker slots by which a texture file of the game's data picks
// a loaded texture and effect. Five fixed tables, empty at start-up, emptied by the device's
// final Release. A table operation's -1 (255 in a byte field) is its only failure report.

#include <cstdint>

#include "graphics/device_calls.h"
#include "graphics/resource_name.h"


constexpr int kTextureSlots = 32;
constexpr int kEffectSlots = 32;
constexpr int kMeshSlots = 64;
constexpr int kHudSlots = 64;
constexpr int kMarkerSlots = 64;
constexpr int kMaxMeshMaterials = 8;
constexpr int kMaxMeshLights = 8;
constexpr int kMarkerStages = 8;
constexpr uint8_t kNoSlot = 255;
constexpr size_t kResourceNameSize = 65;  // file names below their folder
constexpr size_t kElementNameSize = 33;   // mesh and HUD names

struct VideoPlayer;
struct TextureSlot {
  char name[kResourceNameSize];  // below "Data Files\Textures\", or '#' and a video's name
  D3DTexture* texture;           // null: free
  VideoPlayer* video;            // the video playing into the texture, or null
};

struct EffectSlot {
  char name[kResourceNameSize];  // below "Data Files\shaders\"
  ID3DXEffect* effect;           // null: free
  bool fullscreen;               // an extra fullscreen pass after the shader chain
  bool requiresLights;           // the effect declares "requireslights"
};

enum MeshAnimation : uint32_t { kMeshMoves = 1, kMeshRotates = 2, kMeshScales = 4 };

struct MeshSlot {
  bool used;
  bool visible;
  bool subsetMode;  // draw the mesh object's subsets; clear: its buffers in one call
  char name[kElementNameSize];
  ID3DXMesh* mesh;
  uint32_t materialCount;
  D3DVertexBuffer* vertexBuffer;  // buffer mode only
  D3DIndexBuffer* indexBuffer;
  DWORD vertexFormat;
  uint32_t stride;
  uint32_t vertexCount;
  uint32_t triangleCount;
  D3DMaterial materials[kMaxMeshMaterials];  // kept from the file, not used for drawing
  D3DTexture* textures[kMaxMeshMaterials];  // per material, or per stage in buffer mode
  D3DXVECTOR3 position, rotation, scale;  // rotation: yaw, pitch, roll
  D3DXVECTOR3 velocity, angularVelocity, scaleVelocity;  // per second
  uint32_t animation;  // MeshAnimation bits
  D3DXMATRIX translationMatrix, rotationMatrix, scalingMatrix, worldMatrix;
  ID3DXEffect* effect;
  uint32_t lights[kMaxMeshLights];
  uint32_t lightCount;
};

struct HudSlot {
  char name[kElementNameSize];
  bool visible;
  D3DXVECTOR2 position;  // pixels
  D3DXVECTOR2 scale;
  D3DTexture* texture;  // non-null marks the slot used
  ID3DXEffect* effect;
};

struct MarkerTexture;
struct MarkerSlot {
  MarkerTexture* marker;  // the object the game holds
  bool ownsResources;     // the marker's death frees its texture and effect slots
  uint8_t textureIndex;   // kNoSlot: none
  uint8_t effectIndex;
  char name[kResourceNameSize];  // the marker's texture name, lower-cased like script names
};

struct ScriptResources {
  TextureSlot textures[kTextureSlots];
  EffectSlot effects[kEffectSlots];
  MeshSlot meshes[kMeshSlots];
  HudSlot huds[kHudSlots];
  MarkerSlot markers[kMarkerSlots];
  int meshCount;  // used mesh slots
  int hudActive;  // visible HUD elements
  // The marker mechanism.
  bool markerPending;  // the next CreateTexture makes the marker of currentMarkerSlot
  uint8_t currentMarkerSlot;
  MarkerTexture* stageMarker[kMarkerStages];  // the marker bound to each stage, with a reference
  uint8_t activeMarkerEffect;                 // EffectSlot of the marker bound to stage 0
  UINT markerPassCount;                       // passes of that effect while it is begun
};
extern ScriptResources scriptResources;

enum LoadMode : bool { kLookup = false, kLoad = true };
int FindOrLoadTexture(const char* name, LoadMode load);
void FreeTexture(int slot);
int FindOrLoadEffect(const char* name, LoadMode load);
void FreeEffect(int slot);
// name at most 32 characters; file null or empty only looks the name up.
int FindOrLoadMesh(const char* name, const char* file);
void FreeMesh(int slot);
enum MeshTransform { kPositionTransform = 0, kRotationTransform = 1, kScaleTransform = 2 };
void UpdateMeshTransform(int slot, MeshTransform which);
void SelectMeshLights(int slot);
int FindOrCreateHud(const char* name, const char* textureFile);
void FreeHud(int slot);
int FindMarkerSlot(const char* name);

// Present, with hudActive: the visible HUD elements with the overlay sprite, in one scene.
void DrawHudElements();
// Frame timing: moves, turns and grows the visible meshes by their speeds.
void AnimateMeshes(float dt);
// EndScene of the world's last scene: the visible meshes in their own state.
void DrawScriptMeshes();

// The device's final Release: meshes, effects, textures, HUD elements, then the markers.
void ReleaseScriptResources();
// Part of ResetProxyState: every table empty.
void ResetScriptResources();
