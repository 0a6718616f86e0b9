#pragma once
// Chief header of the distant-land renderer: the world mesh, the default cell and the grid
// of cell meshes around the camera, loaded from the game folder onto the game's device and
// drawn behind the game's own landscape with the fog moved out over it.

#include <cstdint>

#include "distantland/cell_grid.h"
#include "graphics/device_calls.h"

// One drawable piece. A grid slot whose texture is null is drawn with the default cell; its
// vertex buffer is then neither used nor released.
struct DistantMesh {
  D3DTexture* texture;
  D3DXMATRIX world;
  D3DVertexBuffer* vertices;
  bool loaded;  // LoadCell has placed this slot; slots never placed are not drawn
};

struct DistantLandState {
  bool loaded;
  CellGrid<DistantMesh> grid;
  DistantMesh worldPiece;
  D3DIndexBuffer* worldIndices;
  uint32_t worldVertexCount, worldTriangleCount;
  DistantMesh defaultPiece;
  D3DIndexBuffer* cellIndexBuffer;
  ID3DXEffect* effect;
  D3DXMATRIX cellProjection, worldProjection;  // all zero until the first grid move
  bool distantFogApplied;
  bool lastZoomEnabled;
  uint32_t cellFileOpens;  // cell mesh and texture files opened since loading
  bool reducedFirstScene;  // the reduced builds' first scene of a frame is under way
};
extern DistantLandState distantLandState;

// Loads the effect, the world mesh, the default cell and the shared index buffer onto the
// game's device; any failure ends the game with its message.
void LoadDistantLand();
// Releases every device resource the renderer holds and clears its loaded flag, so the next
// draw or camera check loads it all again on the device of that moment. The device proxy
// calls it before its device goes away.
void ReleaseDistantLand();
// Forgets everything (part of ResetProxyState): what was held died with the previous device.
void ResetDistantLandState();

// The camera capture's check of the camera's cell; moves the grid once it has settled.
void CheckCameraCell(float eyeX, float eyeY);
void MoveCellGrid(int16_t cx, int16_t cy);
void LoadCell(int16_t x, int16_t y, int16_t c, int16_t r);
void ReleaseCell(DistantMesh& slot);

// The two distant-land projections from the game's current one; at every grid move, and
// at every draw while zoom is or just was in use.
void RefreshDistantProjections();

// One frame's distant land, called by the two triggers of the device proxy.
void DrawDistantLand();

// Fog over the distant land: start at distantLandRadius cells, end at distantLandFogEnd
// cells, each times fogMultiplier; RestoreGameFog puts the game's own distances back.
void ApplyDistantFog();
void RestoreGameFog();
void ApplyFogDistances();
bool DistantFogApplied();
// The distance the device proxy sets for the game's FOGSTART or FOGEND while distant fog is
// applied (start: true for FOGSTART).
float DistantFogDistance(bool start);
