// The script mesh table: meshes loaded from .x files, placed, turned, scaled and animated.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics/graphics_state.h"
#include "graphics/lighting_fix.h"
#include "graphics/script_resources.h"

namespace {

// Owns the life of a script mesh from file to release, and keeps its matrices in step with its
// position, rotation and scale. Loading fills a free slot with the mesh, its materials and its
// textures, and leaves it hidden. Commands and the per-frame animation both change the stored
// vectors and then rebuild the world matrix through UpdateMeshTransform. Freeing drops the slot's
// references and zeroes it.
constexpr const char* kMeshFolder = "Data Files\\Vyr meshes\\";

// Works on a copy of the pointer, so the caller has to clear its own; FreeMesh does so by
// resetting the slot.
void ReleaseOnce(IUnknown* object) {
  if (object) object->Release();
}

}  // namespace

// Returns the slot already holding the name, even when another file is given; otherwise loads the
// file into the first free slot. Returns -1 on failure, with the table unchanged.
int FindOrLoadMesh(const char* name, const char* file) {
  if (std::strlen(name) >= kElementNameSize) return -1;
  ScriptResources& r = scriptResources;
  int free = -1;
  for (int i = 0; i < kMeshSlots; ++i) {
    if (r.meshes[i].used && std::strcmp(r.meshes[i].name, name) == 0) return i;
    if (!r.meshes[i].used && free < 0) free = i;
  }
  if (!file || !file[0] || free < 0 || !realDevice || !ValidResourceName(file)) return -1;
  char path[96];
  std::snprintf(path, sizeof(path), "%s%s", kMeshFolder, file);
  ID3DXBuffer* materials = nullptr;
  DWORD materialCount = 0;
  ID3DXMesh* mesh = nullptr;
  if (FAILED(LoadMeshFile(path, D3DXMESH_MANAGED, &materials, &materialCount, &mesh)) ||
      !mesh) {
    ReleaseOnce(materials);
    return -1;
  }
  // The slot's material and texture arrays hold eight entries, so a mesh with nine materials is
  // refused whole.
  if (materialCount > kMaxMeshMaterials) {
    ReleaseOnce(materials);
    mesh->Release();
    return -1;
  }
  MeshSlot& m = r.meshes[free];
  m = MeshSlot{};
  std::snprintf(m.name, sizeof(m.name), "%s", name);
  m.used = true;
  m.subsetMode = true;
  m.mesh = mesh;
  m.materialCount = materialCount;
  const D3DXMATERIAL* list = materials ? static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer()) : nullptr;
  for (DWORD j = 0; list && j < materialCount; ++j) {
    m.materials[j] = list[j].MatD3D;
    if (!list[j].pTextureFilename || !list[j].pTextureFilename[0]) continue;
    const int texture = FindOrLoadTexture(list[j].pTextureFilename, kLoad);
    // A texture that does not load leaves its entry null, and the mesh is still kept.
    if (texture < 0) continue;
    m.textures[j] = r.textures[texture].texture;
    m.textures[j]->AddRef();
  }
  // Must come after the loop, because list points into this buffer.
  ReleaseOnce(materials);
  // A mesh nobody has moved yet stands at the origin, unturned, at its own size.
  m.scale = D3DXVECTOR3(1, 1, 1);
  D3DXMatrixIdentity(&m.translationMatrix);
  D3DXMatrixIdentity(&m.rotationMatrix);
  D3DXMatrixIdentity(&m.scalingMatrix);
  D3DXMatrixIdentity(&m.worldMatrix);
  ++r.meshCount;
  return free;
}

void FreeMesh(int slot) {
  if (slot < 0 || slot >= kMeshSlots) return;
  ScriptResources& r = scriptResources;
  MeshSlot& m = r.meshes[slot];
  if (m.used && r.meshCount > 0) --r.meshCount;
  ReleaseOnce(m.vertexBuffer);
  ReleaseOnce(m.indexBuffer);
  for (D3DTexture* t : m.textures) ReleaseOnce(t);
  ReleaseOnce(m.effect);
  ReleaseOnce(m.mesh);
  // Nulls the released pointers, so freeing the slot again releases nothing.
  m = MeshSlot{};
}

void UpdateMeshTransform(int slot, MeshTransform which) {
  if (slot < 0 || slot >= kMeshSlots) return;
  MeshSlot& m = scriptResources.meshes[slot];
  switch (which) {
    case kPositionTransform:
      D3DXMatrixTranslation(&m.translationMatrix, m.position.x, m.position.y, m.position.z);
      break;
    case kRotationTransform:
      // rotation.x is the yaw, about the y axis; y is the pitch and z the roll.
      D3DXMatrixRotationYawPitchRoll(&m.rotationMatrix, m.rotation.x, m.rotation.y, m.rotation.z);
      break;
    case kScaleTransform: D3DXMatrixScaling(&m.scalingMatrix, m.scale.x, m.scale.y, m.scale.z); break;
  }
  // Scales first, then turns, then moves. With scale 2 and position 10, an unturned point at x = 1
  // lands at 12; moving first would put it at 22.
  m.worldMatrix = m.scalingMatrix * m.rotationMatrix * m.translationMatrix;
}

// The frame's lights the mesh stands in: every directional one, and the others whose range
// reaches its position; each light once, at most eight.
void SelectMeshLights(int slot) {
  if (slot < 0 || slot >= kMeshSlots || !realDevice) return;
  MeshSlot& m = scriptResources.meshes[slot];
  m.lightCount = 0;
  for (uint32_t i = 0; i < lights.recordedLightCount && m.lightCount < kMaxMeshLights; ++i) {
    const uint32_t index = lights.recordedLights[i];
    bool seen = false;
    for (uint32_t k = 0; k < m.lightCount; ++k) seen = seen || m.lights[k] == index;
    D3DLight light{};
    // A light the device cannot report is skipped and takes none of the eight places.
    if (seen || FAILED(realDevice->GetLight(index, &light))) continue;
    const D3DXVECTOR3 offset(light.Position.x - m.position.x, light.Position.y - m.position.y,
                             light.Position.z - m.position.z);
    if (light.Type == D3DLIGHT_DIRECTIONAL || D3DXVec3Length(&offset) < light.Range) m.lights[m.lightCount++] = index;
  }
}

void AnimateMeshes(float dt) {
  for (int i = 0; i < kMeshSlots; ++i) {
    MeshSlot& m = scriptResources.meshes[i];
    // A hidden mesh stands still and goes on from the same place when shown again.
    if (!m.used || !m.visible || !m.animation) continue;
    if (m.animation & kMeshMoves) {
      // A speed of 10 with a dt of 0.05 moves the mesh by 0.5.
      m.position += m.velocity * dt;
      UpdateMeshTransform(i, kPositionTransform);
    }
    if (m.animation & kMeshRotates) {
      m.rotation += m.angularVelocity * dt;
      UpdateMeshTransform(i, kRotationTransform);
    }
    if (m.animation & kMeshScales) {
      m.scale += m.scaleVelocity * dt;
      UpdateMeshTransform(i, kScaleTransform);
    }
  }
}
