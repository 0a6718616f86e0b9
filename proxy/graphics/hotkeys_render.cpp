// In-game functions that change a render or texture-stage state the proxy owns.
#include <cstdio>

#include "core/graphics_settings.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"

namespace {

// Any nonzero value counts as on, so 7 becomes 0 and 0 becomes 1; the device is therefore handed a
// clean 0 or 1.
uint8_t Toggled(uint8_t v) { return v ? 0 : 1; }

// Uses realDevice without a test, so the public functions below return early while it is null.
void SetRender(D3DRENDERSTATETYPE state, DWORD value) { realDevice->SetRenderState(state, value); }
void SetStage0(Sampling which, DWORD value) { SetSampling(0, which, value); }

void ShowToggle(bool on, const char* onText, const char* offText) { ShowStatus(on ? onText : offText); }

// Filters number 1..5; a value outside that range after the step shows nothing.
uint8_t NextFilter(uint8_t v) { return v == 5 ? 1 : static_cast<uint8_t>(v + 1); }
// The range test guards the array, as a setting may hold a number outside 1 to 5: 7 steps to 8 and
// gives no message.
void ShowFilter(uint8_t v, const char* const texts[5]) {
  if (v >= 1 && v <= 5) ShowStatus(texts[v - 1]);
}

void ApplyLodBias() {
  // The device takes the bias as a float in a DWORD. A plain integer conversion would pass another
  // bit pattern: a bias of 1 must travel as 0x3F800000, not as 1.
  SetStage0(Sampling::LodBias, FloatBits(static_cast<float>(settings.lodBias)));
  if (!settings.showMessages) return;
  char text[32];
  std::snprintf(text, sizeof(text), "%s%d", msg::kLodBias, settings.lodBias);
  ShowStatus(text);
}

// The three fog states that belong to one fog mode and have to change together.
struct FogModeStates {
  uint8_t tableMode, vertexMode, rangeFog;
};
// Here 3 is D3DFOG_LINEAR and 0 is D3DFOG_NONE. Table fog works per pixel and vertex fog per
// vertex, so each row turns on one and switches the other off; the last row adds range fog to
// vertex fog.
constexpr FogModeStates kFogModes[3] = {{3, 0, 0}, {0, 3, 0}, {0, 3, 1}};

}  // namespace

void ToggleFog() {
  if (!realDevice) return;
  // The setting changes first and the device gets its new value, so both agree afterwards; the
  // other toggles here work the same way.
  settings.fogEnabled = Toggled(settings.fogEnabled);
  SetRender(D3DRS_FOGENABLE, settings.fogEnabled);
  ShowToggle(settings.fogEnabled, msg::kFogEnabled, msg::kFogDisabled);
}

void ToggleDither() {
  if (!realDevice) return;
  settings.dither = Toggled(settings.dither);
  SetRender(D3DRS_DITHERENABLE, settings.dither);
  ShowToggle(settings.dither, msg::kDitherEnabled, msg::kDitherDisabled);
}

void CycleTextureFilter() {
  if (!realDevice) return;
  settings.magMinFilter = NextFilter(settings.magMinFilter);
  // One setting drives both filters, so they never differ after this step.
  SetStage0(Sampling::MagFilter, settings.magMinFilter);
  SetStage0(Sampling::MinFilter, settings.magMinFilter);
  ShowFilter(settings.magMinFilter, msg::kTextureFilters);
}

// The device proxy puts the mip filter in place of the game's linear one.
void CycleMipFilter() {
  if (!realDevice) return;
  settings.mipFilter = NextFilter(settings.mipFilter);
  // No state is set here, because the new filter takes effect when the device proxy next replaces
  // a linear mip filter.
  ShowFilter(settings.mipFilter, msg::kMipFilters);
}

void CycleFogMode() {
  if (!realDevice) return;
  settings.fogMode = settings.fogMode + 1 == 3 ? 0 : static_cast<uint8_t>(settings.fogMode + 1);
  // A stored mode outside the table, such as 5, steps to 6 and must not be used as an index. The
  // fog states then stay as they were.
  if (settings.fogMode > 2) return;
  const FogModeStates& m = kFogModes[settings.fogMode];
  // The settings keep the three values as well, so they match what the device is given below.
  settings.fogTableMode = m.tableMode;
  settings.fogVertexMode = m.vertexMode;
  settings.rangeFog = m.rangeFog;
  SetRender(D3DRS_FOGVERTEXMODE, m.vertexMode);
  SetRender(D3DRS_FOGTABLEMODE, m.tableMode);
  SetRender(D3DRS_RANGEFOGENABLE, m.rangeFog);
  ShowStatus(msg::kFogModes[settings.fogMode]);
}

void CycleFillMode() {
  if (!realDevice) return;
  // Runs through D3DFILL_POINT (1), D3DFILL_WIREFRAME (2) and D3DFILL_SOLID (3); 3 or more goes
  // back to 1, and 0 steps to 1.
  settings.fillMode = settings.fillMode >= 3 ? 1 : static_cast<uint8_t>(settings.fillMode + 1);
  SetRender(D3DRS_FILLMODE, settings.fillMode);
}

void ToggleShadeMode() {
  if (!realDevice) return;
  settings.shadeMode = settings.shadeMode == 1 ? 2 : 1;
  SetRender(D3DRS_SHADEMODE, settings.shadeMode);
  ShowToggle(settings.shadeMode == 2, msg::kGaussianShading, msg::kFlatShading);
}

void ToggleAntialiasing() {
  if (!realDevice) return;
  settings.antialiasing = settings.antialiasing == 0 ? 1 : 0;
  SetRender(D3DRS_MULTISAMPLEANTIALIAS, settings.antialiasing);
  ShowToggle(settings.antialiasing, msg::kAntialiasingEnabled, msg::kAntialiasingDisabled);
}

void CycleAnisotropy() {
  if (!realDevice) return;
  // Doubling gives 1, 2, 4, 8, 16, and 32 wraps to 1. A stored 0 stays 0 and falls to the silent
  // default case.
  uint8_t v = static_cast<uint8_t>(settings.maxAnisotropy * 2);
  if (v == 32) v = 1;
  settings.maxAnisotropy = v;
  SetStage0(Sampling::MaxAnisotropy, v);
  switch (v) {
    case 1: ShowStatus(msg::kAnisotropyOff); break;
    case 2: ShowStatus(msg::kAnisotropy2); break;
    case 4: ShowStatus(msg::kAnisotropy4); break;
    case 8: ShowStatus(msg::kAnisotropy8); break;
    case 16: ShowStatus(msg::kAnisotropy16); break;
    default: break;
  }
}

void ToggleSpecular() {
  if (!realDevice) return;
  settings.specular = Toggled(settings.specular);
  SetRender(D3DRS_SPECULARENABLE, settings.specular);
  ShowToggle(settings.specular, msg::kSpecularEnabled, msg::kSpecularDisabled);
}

void DecreaseLodBias() {
  if (!realDevice) return;
  // At the limit the value stays at -12, but it is still applied and shown, so the key press gets
  // an answer.
  if (settings.lodBias > -12) --settings.lodBias;
  ApplyLodBias();
}

void IncreaseLodBias() {
  if (!realDevice) return;
  if (settings.lodBias < 12) ++settings.lodBias;
  ApplyLodBias();
}
