// Group m: meshes placed in the world. Every command but ml only looks its mesh up.
#include "graphics/graphics_state.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_resources.h"

namespace {

// Applies script commands to the mesh table: loading, placing, animating, texturing and freeing.
// Except for loading and freeing all, a command finds its mesh by name and is dropped if there is
// none. Changes of position, rotation or scale are stored first and then passed to
// UpdateMeshTransform, which rebuilds the matrices from the stored values. Replace adds the new
// reference before releasing the old, so both may be the same object.
template <class T>
void Replace(T*& held, T* next) {
  if (next) next->AddRef();
  if (held) held->Release();
  held = next;
}

D3DXVECTOR3 Vector(const ScriptCommand& c) { return D3DXVECTOR3(c.floats[0], c.floats[1], c.floats[2]); }

// The mesh object's own buffers, drawn in one call from now on.
void UseBuffers(MeshSlot& m) {
  // The switch happens once per mesh: the two buffer getters below each add a reference, and a
  // second run would overwrite pointers FreeMesh still has to release.
  if (!m.subsetMode || !m.mesh) return;
  m.vertexFormat = m.mesh->GetFVF();
  m.triangleCount = m.mesh->GetNumFaces();
  m.vertexCount = m.mesh->GetNumVertices();
  m.stride = D3DXGetFVFVertexSize(m.vertexFormat);
  m.mesh->GetVertexBuffer(&m.vertexBuffer);
  m.mesh->GetIndexBuffer(&m.indexBuffer);
  // From here on the drawing code reads the textures array by stage, no longer by material.
  m.subsetMode = false;
}

}  // namespace

void RunMeshCommand(const ScriptCommand& c) {
  ScriptResources& r = scriptResources;
  const char* name = c.strings[0];
  const char* file = c.strings[1];
  if (c.code == 'w') {
    for (int i = 0; i < kMeshSlots; ++i) {
      if (r.meshes[i].used) FreeMesh(i);
    }
    return;
  }
  if (c.code == 'l') {
    FindOrLoadMesh(name, file);
    return;
  }
  const int slot = FindOrLoadMesh(name, nullptr);
  if (slot < 0) return;
  MeshSlot& m = r.meshes[slot];
  const D3DXVECTOR3 v = Vector(c);
  switch (c.code) {
    case 'e': m.visible = true; break;
    case 'd': m.visible = false; break;
    case 'p': m.position = v; UpdateMeshTransform(slot, kPositionTransform); break;
    case 'r': m.rotation = v; UpdateMeshTransform(slot, kRotationTransform); break;
    case 's': m.scale = v; UpdateMeshTransform(slot, kScaleTransform); break;
    // The capital letters M, R and S add to the current value, where p, r and s replace it.
    case 'M': m.position += v; UpdateMeshTransform(slot, kPositionTransform); break;
    case 'R': m.rotation += v; UpdateMeshTransform(slot, kRotationTransform); break;
    case 'S': m.scale += v; UpdateMeshTransform(slot, kScaleTransform); break;
    // Only stores the speed and sets the flag; AnimateMeshes does the moving while the mesh is
    // visible.
    case 'v': m.velocity = v; m.animation |= kMeshMoves; break;
    case 'a': m.angularVelocity = v; m.animation |= kMeshRotates; break;
    case 'g': m.scaleVelocity = v; m.animation |= kMeshScales; break;
    case 'V': m.velocity = D3DXVECTOR3(0, 0, 0); m.animation &= ~kMeshMoves; break;
    case 'A': m.angularVelocity = D3DXVECTOR3(0, 0, 0); m.animation &= ~kMeshRotates; break;
    case 'G': m.scaleVelocity = D3DXVECTOR3(0, 0, 0); m.animation &= ~kMeshScales; break;
    case 't': {
      const uint32_t index = c.u32;
      const int t = file[0] ? FindOrLoadTexture(file, kLoad) : -1;
      // An index of 8 or more is ignored. An empty file name clears the texture, and a failed load
      // leaves it as it was.
      if (index < kMaxMeshMaterials && (!file[0] || t >= 0)) {
        Replace(m.textures[index], t >= 0 ? r.textures[t].texture : nullptr);
      }
      break;
    }
    case 'E': {
      const int e = file[0] ? FindOrLoadEffect(file, kLoad) : -1;
      if (!file[0] || e >= 0) Replace(m.effect, e >= 0 ? r.effects[e].effect : nullptr);
      break;
    }
    case 'D': UseBuffers(m); break;
    case 'f': FreeMesh(slot); break;
    // The lights are chosen for the mesh's present position; moving it later does not choose them
    // again.
    case 'u': SelectMeshLights(slot); break;
    default: break;
  }
}
