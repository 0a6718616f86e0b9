#include "graphics/camera.h"

#include <cmath>
#include <cstring>

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/float_bits.h"
#include "graphics/graphics_state.h"
#include "graphics/interceptions.h"
#include "graphics/player_location.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// The view test runs at every view the game sets: it compares bit patterns, which says the
// same as comparing the floats (either zero, one, never a NaN) without the FPU.
bool Zero(float f) { return (FloatBits(f) & 0x7FFFFFFFu) == 0; }
bool ZeroOrOne(float f) { return Zero(f) || FloatBits(f) == 0x3F800000u; }

// The floats' bit patterns are copied as they are, not through the FPU.
void CopyFloat(float& to, const float& from) { std::memcpy(&to, &from, sizeof(float)); }

// Where the camera stands: the point the view maps to the origin. The game's views are affine
// (rotation, translation, at most a scale): with rows r1, r2, r3 of the upper 3 x 3 and the
// translation t, that point x solves x R = -t, which Cramer's rule gives from three cross
// products (x1 = -t.(r2 x r3) / det, ...), a fraction of a general 4 x 4 inversion. Any other
// matrix takes the general inverse. A singular view has no such point: false.
bool EyePosition(const D3DMATRIX& m, D3DXVECTOR4* eye) {
  if (m._14 != 0.0f || m._24 != 0.0f || m._34 != 0.0f || m._44 != 1.0f) {
    D3DXMATRIX inverse;
    const D3DXMATRIX view(m);
    if (!D3DXMatrixInverse(&inverse, nullptr, &view)) return false;
    D3DXVECTOR3 origin(0, 0, 0);
    D3DXVec3Transform(eye, &origin, &inverse);
    return true;
  }
  const float ax = m._22 * m._33 - m._23 * m._32, ay = m._23 * m._31 - m._21 * m._33, az = m._21 * m._32 - m._22 * m._31;
  const float bx = m._32 * m._13 - m._33 * m._12, by = m._33 * m._11 - m._31 * m._13, bz = m._31 * m._12 - m._32 * m._11;
  const float cx = m._12 * m._23 - m._13 * m._22, cy = m._13 * m._21 - m._11 * m._23, cz = m._11 * m._22 - m._12 * m._21;
  const float det = m._11 * ax + m._12 * ay + m._13 * az;
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float scale = -1.0f / det;
  if (!std::isfinite(scale)) return false;
  *eye = D3DXVECTOR4((m._41 * ax + m._42 * ay + m._43 * az) * scale, (m._41 * bx + m._42 * by + m._43 * bz) * scale,
                     (m._41 * cx + m._42 * cy + m._43 * cz) * scale, 1.0f);
  return true;
}

// The game sets its view many times a frame, and most of them nobody asks where the camera
// stood: eyePos is worked out from a world view when it is first read. Distant land reads it
// at every view it is on for, and a menu's view is not kept in viewMatrix: those are worked
// out at once, after any view still waiting.
void CaptureCamera(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& game, const D3DMATRIX& m) {
  // Assigned as the plain matrices they are: through D3DXMATRIX's constructor the compiler
  // copies each one twice.
  if (type == D3DTS_PROJECTION) {
    static_cast<D3DMATRIX&>(frame.projMatrix) = m;
    return;
  }
  // A world view already fails the menu pattern at its first element.
  frame.specialView = ZeroOrOne(m._11) && IsSpecialView(m);
  CopyFloat(frame.eyeVec.x, game._13);
  CopyFloat(frame.eyeVec.y, game._33);
  CopyFloat(frame.eyeVec.z, game._23);
  frame.eyeVec.w = 1.0f;
  if (!frame.specialView && !settings.distantLand) {
    static_cast<D3DMATRIX&>(frame.viewMatrix) = m;
    frame.eyePosPending = true;
  } else {
    SettleEyePosition();
    if (!frame.specialView) static_cast<D3DMATRIX&>(frame.viewMatrix) = m;
    EyePosition(m, &frame.eyePos);
  }
  // Distant land has nothing to do at a view while it is off.
  if (settings.distantLand) DistantLandAtViewCaptured();
}

}  // namespace

bool IsSpecialView(const D3DMATRIX& m) {
  return ZeroOrOne(m._11) && ZeroOrOne(m._13) && ZeroOrOne(m._22) && ZeroOrOne(m._23) && ZeroOrOne(m._31) &&
         ZeroOrOne(m._32) && Zero(m._12) && Zero(m._14) && Zero(m._21) && Zero(m._24) && Zero(m._33) &&
         Zero(m._34) && Zero(m._41) && Zero(m._43) && (Zero(m._42) || FloatBits(m._42) == FloatBits(-600.0f)) &&
         FloatBits(m._44) == 0x3F800000u;
}

void SettleEyePosition() {
  if (!frame.eyePosPending) return;
  frame.eyePosPending = false;
  EyePosition(frame.viewMatrix, &frame.eyePos);
}

const D3DXVECTOR4& CurrentEyePos() {
  SettleEyePosition();
  return frame.eyePos;
}

void UpdateRotation() {
  // Any angle a script sends must come back into range in one step: adding 2pi to a huge
  // negative float changes nothing, and an infinite one never becomes a number.
  if (!std::isfinite(frame.screenAngle)) frame.screenAngle = 0;
  if (frame.screenAngle < 0) {
    const float rest = std::fmod(frame.screenAngle, kTwoPi);
    frame.screenAngle = rest < 0 ? rest + kTwoPi : 0.0f;
  }
  if (frame.screenAngle > kTwoPi) frame.screenAngle = std::fmod(frame.screenAngle, kTwoPi);
  D3DXMatrixRotationZ(&frame.rotationMatrix, frame.screenAngle);
}

HRESULT InterceptSetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  if ((type != D3DTS_VIEW && type != D3DTS_PROJECTION) || !matrix || settings.bypassTransforms != 0 ||
      settings.sceneIndex >= frame.overlaySceneIndex) {
    return realDevice->SetTransform(type, matrix);
  }
  // The game's own matrix goes on unless zoom, rotation or sway change it.
  const D3DMATRIX* sent = matrix;
  D3DXMATRIX m;
  if (frame.zoomEnabled && type == D3DTS_PROJECTION) {
    // Only the field of view changes: the game's depth range survives, the aspect is 4:3.
    D3DXMatrixPerspectiveFovLH(&m, 3.1415927f / frame.zoom, 1.3333334f, 1.0f, 100.0f);
    m._33 = matrix->_33;
    m._43 = matrix->_43;
    sent = &m;
  }
  if (type == D3DTS_VIEW && (!Zero(frame.screenAngle) || frame.swayEnabled)) {
    m = *matrix;
    if (!Zero(frame.screenAngle)) D3DXMatrixMultiply(&m, &m, &frame.rotationMatrix);
    if (frame.swayEnabled) D3DXMatrixMultiply(&m, &m, &frame.swayMatrix);
    sent = &m;
  }
  if (settings.sceneIndex == 0 && frame.renderingToBackBuffer) CaptureCamera(type, *matrix, *sent);
  return realDevice->SetTransform(type, sent);
}
