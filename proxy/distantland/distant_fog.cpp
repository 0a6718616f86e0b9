// The fog distances while distant land is on: the fog then starts at the edge of the cell
// grid and ends at distantLandFogEnd cells, so it lies over the distant land instead of
// ending where the game's own landscape does.
#include "core/graphics_settings.h"
#include "distantland/cell_grid.h"
#include "distantland/distant_land.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"

namespace {

void SetFog(float start, float end) {
  realDevice->SetRenderState(D3DRS_FOGSTART, FloatBits(start));
  realDevice->SetRenderState(D3DRS_FOGEND, FloatBits(end));
}

void SetDistantDistances() { SetFog(DistantFogDistance(true), DistantFogDistance(false)); }
void SetGameDistances() {
  SetFog(frame.fogMultiplier * frame.recordedFogStart, frame.fogMultiplier * frame.recordedFogEnd);
}

}  // namespace

float DistantFogDistance(bool start) {
  const float cells = start ? settings.distantLandRadius : settings.distantLandFogEnd;
  return cells * frame.fogMultiplier * kCellUnits;
}

bool DistantFogApplied() { return distantLandState.distantFogApplied; }

void ApplyDistantFog() {
  if (!settings.distantLand || !realDevice) return;
  distantLandState.distantFogApplied = true;
  SetDistantDistances();
}

void RestoreGameFog() {
  distantLandState.distantFogApplied = false;
  if (realDevice) SetGameDistances();
}

void ApplyFogDistances() {
  if (!realDevice) return;
  if (settings.distantLand) {
    SetDistantDistances();
  } else {
    SetGameDistances();
  }
}
