// Script commands on the view and the frame: queries, the frame-rate display, fog, zoom,
// screen rotation, camera sway, shading and specular, screenshots and the distant-land switch.
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "graphics/camera.h"
#include "graphics/graphics_state.h"
#include "graphics/hotkeys.h"
#include "graphics/screenshot.h"
#include "graphics/script_command_groups.h"
#include "graphics/script_overrides.h"
#include "scriptlink/command_values.h"

namespace {

// A value that IsNumber refuses leaves the old angle standing. UpdateRotation takes no argument,
// so it has to come after the store to see the new angle.
void SetAngle(float angle) {
  if (!IsNumber(angle)) return;
  frame.screenAngle = angle;
  UpdateRotation();
}

// The fog distances are applied again only when ClampOperand returns true; a refused value leaves
// them alone.
void SetFogMultiplier(float value) {
  if (!ClampOperand(value, kMinFogMultiplier, kMaxFogMultiplier, frame.fogMultiplier)) return;
  ApplyFogDistances();
}

void ReplyColour(ReplyBuffer& reply, D3DCOLOR colour) {
  float rgb[3];
  UnpackScriptColour(colour, rgb);
  reply.AppendFloats(rgb, 3);
}

}  // namespace

void RunQueryCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  switch (c.code) {
    case 'V': reply.AppendU32(kLinkVersion); break;
    case 'x': reply.AppendU16(deviceResources.backBufferWidth); break;
    case 'y': reply.AppendU16(deviceResources.backBufferHeight); break;
    case 'P': {
      // The reply is 14 bytes: three floats take 12 and a 16-bit zero fills the last 2. They are
      // put together here and appended as one block.
      uint8_t bytes[14] = {};
      ReplyBuffer vector(bytes, sizeof(bytes));
      const float eye[3] = {frame.eyeVec.x, frame.eyeVec.y, frame.eyeVec.z};
      vector.AppendFloats(eye, 3);
      vector.AppendU16(0);
      reply.Append(bytes, sizeof(bytes));
      break;
    }
    case '9':
    // Both codes get a fixed 16-bit zero, so a script that expects two bytes still receives them.
    case 'm': reply.AppendU16(0); break;
    case 'f': reply.AppendFloat(status.fps); break;
    default: break;  // dp reads its string and ignores it
  }
}

void RunFpsCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  switch (c.code) {
    case 'd': settings.showFps = 0; break;
    case 'e': settings.showFps = 1; break;
    // Any non-zero value turns to 0 and 0 turns to 1, so the setting stays one of the two values
    // the other codes write.
    case 't': settings.showFps = settings.showFps ? 0 : 1; break;
    case 'g': reply.AppendFloat(status.fps); break;
    default: break;
  }
}

void RunFogCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  const float v = c.floats[0];
  switch (c.code) {
    case 'd':
      // ToggleFog flips the state, so 'd' and 'e' check it first; without the check, a second 'd'
      // in a row would turn the fog back on.
      if (settings.fogEnabled) ToggleFog();
      break;
    case 'e':
      if (!settings.fogEnabled) ToggleFog();
      break;
    case 't': ToggleFog(); break;
    case 'i': DecreaseFogDistance(); break;
    case 'o': IncreaseFogDistance(); break;
    // The step is taken from the current multiplier and the result goes through the same limits as
    // a value set outright with 's'.
    case 'I': SetFogMultiplier(frame.fogMultiplier - v); break;
    case 'O': SetFogMultiplier(frame.fogMultiplier + v); break;
    case 's': SetFogMultiplier(v); break;
    case 'g': reply.AppendFloat(frame.fogMultiplier); break;
    case 'z':
      // The rate is tested for being a number but not limited to a range. A refused rate also
      // leaves the animation flag as it was.
      if (!IsNumber(v)) break;
      frame.fogRate = v;
      frame.fogAnimating = true;
      break;
    // Only the flag is cleared; the multiplier stays where the animation left it, and the rate is
    // kept.
    case 'Z': frame.fogAnimating = false; break;
    case 'c': {
      const D3DCOLOR colour = PackScriptColour(c.floats[0], c.floats[1], c.floats[2]);
      // The override is recorded even without a device; with one, the colour also reaches the
      // render state at once instead of waiting for later fog calls.
      overrides.fogColourOverride = ColourOverride{true, colour};
      if (realDevice) realDevice->SetRenderState(D3DRS_FOGCOLOR, colour);
      break;
    }
    // Only the flag goes off. The stored colour remains, so 'G' still answers with the last one
    // set, and the device's fog colour is not touched here.
    case 'C': overrides.fogColourOverride.on = false; break;
    case 'G': ReplyColour(reply, overrides.fogColourOverride.colour); break;
    default: break;
  }
}

void RunZoomCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  const float v = c.floats[0];
  switch (c.code) {
    case 'd': frame.zoomEnabled = false; break;
    case 'e': frame.zoomEnabled = true; break;
    case 't': frame.zoomEnabled = !frame.zoomEnabled; break;
    case 'i': ZoomIn(); break;
    case 'o': ZoomOut(); break;
    // ClampOperand writes straight into frame.zoom, so relative steps and 's' share the same
    // limits. None of these codes looks at zoomEnabled: the zoom can be changed while it is off.
    case 'I': ClampOperand(frame.zoom + v, kMinZoom, kMaxZoom, frame.zoom); break;
    case 'O': ClampOperand(frame.zoom - v, kMinZoom, kMaxZoom, frame.zoom); break;
    case 's': ClampOperand(v, kMinZoom, kMaxZoom, frame.zoom); break;
    case 'z':
      if (!IsNumber(v)) break;
      frame.zoomRate = v;
      // This flag lives in settings, unlike the fog, rotation and sway flags, which live in frame.
      settings.zoomAnimating = 1;
      break;
    case 'Z': settings.zoomAnimating = 0; break;
    case 'g': reply.AppendFloat(frame.zoom); break;
    default: break;
  }
}

void RunRotationCommand(const ScriptCommand& c, ReplyBuffer& reply) {
  const float v = c.floats[0];
  switch (c.code) {
    case '\0': RotateScreen(); break;
    case '0': SetAngle(0.0f); break;
    case '1': SetAngle(1.5707964f); break;
    case '2': SetAngle(3.1415927f); break;
    case '3': SetAngle(2.0943952f); break;  // 120 degrees, as scripts have always had it
    // With the angle at 1.5707964, an operand of 1.5707964 gives 3.1415927, the same as code '2'.
    // The sum is not wrapped to one turn here.
    case 'r': SetAngle(frame.screenAngle + v); break;
    case 'R': SetAngle(v); break;
    case 's':
      // A refused rate neither replaces the old one nor starts the animation.
      if (!IsNumber(v)) break;
      frame.rotationRate = v;
      frame.rotationAnimating = true;
      break;
    case 'S': frame.rotationAnimating = false; break;
    case 'g': reply.AppendFloat(frame.screenAngle); break;
    default: break;
  }
}

void RunSwayCommand(const ScriptCommand& c) {
  const float v = c.floats[0];
  switch (c.code) {
    case 'e': frame.swayEnabled = true; break;
    case 'd': frame.swayEnabled = false; break;
    // The amplitude is limited to its range, while the rate below is only tested for being a
    // number.
    case 's': ClampOperand(v, kMinSwayAmplitude, kMaxSwayAmplitude, frame.swayAmplitude); break;
    case 'z':
      if (!IsNumber(v)) break;
      frame.swayRate = v;
      frame.swayAnimating = true;
      break;
    case 'Z': frame.swayAnimating = false; break;
    default: break;
  }
}

void RunShadingCommand(const ScriptCommand& c) {
  if (c.group == 'g') {
    // 't' toggles from any mode, 'd' only from mode 1 and 'e' only from mode 2; in any other mode
    // 'd' and 'e' do nothing.
    if (c.code == 't' || (c.code == 'd' && settings.shadeMode == 1) || (c.code == 'e' && settings.shadeMode == 2)) {
      ToggleShadeMode();
    }
    return;
  }
  // Every group other than 'g' lands here. 'd' acts only while specular is on and 'e' only while
  // it is off, so repeating either does not flip it back.
  if (c.code == 't' || (c.code == 'd' && settings.specular) || (c.code == 'e' && !settings.specular)) {
    ToggleSpecular();
  }
}

void RunScreenshotCommand(const ScriptCommand& c) {
  if (c.code == '\0') {
    TakeScreenshot();
    return;
  }
  const uint8_t previous = settings.screenshotFormat;
  // The code is a digit character: '2' becomes format 2. The player's own format is put back after
  // the shot, so the choice lasts for this one only.
  settings.screenshotFormat = static_cast<uint8_t>(c.code - '0');
  TakeScreenshot();
  settings.screenshotFormat = previous;
}

void RunDistantLandCommand(const ScriptCommand& c) {
  if (c.code == 'd') {
    // The setting is written before the fog call, so that call already sees the new state.
    settings.distantLand = 0;
    RestoreGameFog();
  } else if (c.code == 'e') {
    settings.distantLand = 1;
    ApplyDistantFog();
  }
}
