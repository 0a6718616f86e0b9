#include "graphics/camera.h"

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land_triggers.h"
#include "graphics/device_proxy.h"
#include "graphics/graphics_state.h"
#include "graphics/player_location.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;

bool ZeroOrOne(float f) { return f == 0.0f || f == 1.0f; }

void CaptureCamera(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& game, const D3DXMATRIX& m) {
  if (type == D3DTS_PROJECTION) {
    frame.projMatrix = m;
    return;
  }
  frame.specialView = IsSpecialView(m);
  if (!frame.specialView) frame.viewMatrix = m;
  frame.eyeVec = D3DXVECTOR4(game._13, game._33, game._23, 1.0f);
  D3DXMATRIX inverse;
  if (D3DXMatrixInverse(&inverse, nullptr, &m)) {
    D3DXVECTOR3 origin(0, 0, 0);
    D3DXVec3Transform(&frame.eyePos, &origin, &inverse);
  }
  DistantLandAtViewCaptured();
}

}  // namespace

bool IsSpecialView(const D3DMATRIX& m) {
  return ZeroOrOne(m._11) && ZeroOrOne(m._13) && ZeroOrOne(m._22) && ZeroOrOne(m._23) && ZeroOrOne(m._31) &&
         ZeroOrOne(m._32) && m._12 == 0 && m._14 == 0 && m._21 == 0 && m._24 == 0 && m._33 == 0 && m._34 == 0 &&
         m._41 == 0 && m._43 == 0 && (m._42 == 0 || m._42 == -600.0f) && m._44 == 1;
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

HRESULT STDMETHODCALLTYPE DeviceProxy::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  if ((type != D3DTS_VIEW && type != D3DTS_PROJECTION) || !matrix || settings.bypassTransforms != 0 ||
      settings.sceneIndex >= frame.overlaySceneIndex) {
    return realDevice->SetTransform(type, matrix);
  }
  D3DXMATRIX m = *matrix;
  if (frame.zoomEnabled && type == D3DTS_PROJECTION) {
    // Only the field of view changes: the game's depth range survives, the aspect is 4:3.
    D3DXMatrixPerspectiveFovLH(&m, 3.1415927f / frame.zoom, 1.3333334f, 1.0f, 100.0f);
    m._33 = matrix->_33;
    m._43 = matrix->_43;
  }
  if (type == D3DTS_VIEW) {
    if (frame.screenAngle != 0) D3DXMatrixMultiply(&m, &m, &frame.rotationMatrix);
    if (frame.swayEnabled) D3DXMatrixMultiply(&m, &m, &frame.swayMatrix);
  }
  if (settings.sceneIndex == 0 && frame.renderingToBackBuffer) CaptureCamera(type, *matrix, m);
  return realDevice->SetTransform(type, &m);
}
