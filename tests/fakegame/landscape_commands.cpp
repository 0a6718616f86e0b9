// The game's own landscape: the cells around the camera of the same synthetic world whose
// distant land tools/synthworld generates, textured, lit by the sun (light 6) and fogged
// as the game fogs, in the first scene of each frame after the depth-write switch that
// lets the proxy put distant land behind it.
//   landscape [near=1] [far=24576] [fogstart=6000] [fogend=15000] [sky=150,175,205]
//             [sun=0.4,0.5,-0.75] [scenes=4]      sets the game's view and builds nothing yet
//   camera x y [z=..|above=400] [yaw=0] [pitch=-5]  degrees; yaw 0 looks along +x
//   landframes n                                  n frames from the camera
//   fly x y frames=n [above=400]                   n frames moving the camera to (x, y)
#include <d3d8.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cell_files.h"
#include "game_device.h"
#include "scenario.h"
#include "world_model.h"

namespace fakegame {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
// Position, normal and one texture coordinate pair make 12 + 12 + 8 = 32 bytes a vertex, the
// stride DrawLand gives the stream; the two must change together.
constexpr DWORD kCellFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
// A power of two, so that halving in CellTexture ends exactly at 1: 256, 128 and so on down to 1
// is nine levels.
constexpr UINT kCellImage = 256;

// Either pointer stays null when its creation fails; DrawLand leaves out a cell that has no
// vertices.
struct NearCell {
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DTexture8* texture = nullptr;
};

// The one state all four commands share: landscape and camera set the view, landframes and fly
// draw with it. The index buffer, grain and cells are made on first need and kept for later
// frames.
struct Landscape {
  int nearCells = 1;
  float farPlane = 24576, fogStart = 6000, fogEnd = 15000;
  D3DCOLOR sky = D3DCOLOR_XRGB(150, 175, 205);
  D3DVECTOR sun{0.4f, 0.5f, -0.75f};
  uint32_t scenes = 4;
  float x = 0, y = 0, z = 1000, yaw = 0, pitch = -5, above = 400;
  // Cleared by the camera's z= option; PlaceOnGround then leaves z alone, so a following fly stays
  // at that fixed height.
  bool heightFromGround = true;
  IDirect3DIndexBuffer8* indices = nullptr;
  IDirect3DTexture8* detail = nullptr;
  std::map<std::pair<int, int>, NearCell> cells;
};
Landscape land;

// Splits at commas, so "150,175,205" gives three values. An empty text gives none, and a part that
// is no number counts as 0.
std::vector<float> Floats(const std::string& text) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(std::strtof(part.c_str(), nullptr));
  return out;
}

// Options left out go back to their defaults here, except sky and sun, which keep their last
// value.
void Configure(const Args& a) {
  land.nearCells = int(a.Key("near", 1));
  land.farPlane = a.KeyF("far", 24576);
  land.fogStart = a.KeyF("fogstart", 6000);
  land.fogEnd = a.KeyF("fogend", 15000);
  land.scenes = a.Key("scenes", 4);
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string& w = a[i];
    if (w.rfind("sky=", 0) == 0) {
      // Only exactly three components are taken; any other count leaves the earlier colour in
      // place.
      std::vector<float> c = Floats(w.substr(4));
      if (c.size() == 3) land.sky = D3DCOLOR_XRGB(int(c[0]), int(c[1]), int(c[2]));
    } else if (w.rfind("sun=", 0) == 0) {
      std::vector<float> d = Floats(w.substr(4));
      if (d.size() == 3) land.sun = D3DVECTOR{d[0], d[1], d[2]};
    }
  }
  Log("landscape near=%d", land.nearCells);
}
FAKEGAME_COMMAND("landscape", Configure);

// Grey grain around the middle, tiled over the cells so the ground up close is not a blur.
IDirect3DTexture8* DetailTexture(IDirect3DDevice8* device) {
  const UINT size = synthworld::kGroundTextureSize;
  IDirect3DTexture8* texture = nullptr;
  if (FAILED(device->CreateTexture(size, size, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture))) return nullptr;
  D3DLOCKED_RECT lr{};
  if (SUCCEEDED(texture->LockRect(0, &lr, nullptr, 0))) {
    for (UINT v = 0; v < size; ++v) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(lr.pBits) + v * lr.Pitch);
      for (UINT u = 0; u < size; ++u) {
        const uint32_t rock = synthworld::GroundTexel(synthworld::kRock, u, v) & 0xFF;
        // Halves the contrast and moves the middle from 130 to 128: 150 becomes 138 and 110
        // becomes 118. The cast to int keeps values below 130 from wrapping around, and the result
        // stays within 63 to 190, so it fits each colour byte.
        const uint32_t g = 128 + (int(rock) - 130) / 2;
        row[u] = g << 16 | g << 8 | g;
      }
    }
    texture->UnlockRect(0);
  }
  return texture;
}

// Must succeed before LandFrame is called, since every cell is drawn with this one index buffer.
// The grain is optional: if it can't be made, the result doesn't change and the next call tries
// again.
bool BuildIndices(IDirect3DDevice8* device) {
  if (!land.detail) land.detail = DetailTexture(device);
  if (land.indices) return true;
  // 64 x 64 squares of six 2-byte indices each, 49152 bytes in all.
  if (FAILED(device->CreateIndexBuffer(64 * 64 * 6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                       &land.indices))) {
    land.indices = nullptr;
    return false;
  }
  BYTE* bytes = nullptr;
  land.indices->Lock(0, 0, &bytes, 0);
  auto* out = reinterpret_cast<uint16_t*>(bytes);
  for (uint16_t r = 0; r < 64; ++r) {
    for (uint16_t c = 0; c < 64; ++c) {
      // The mesh has 65 vertices a row, one more than its squares. Square r=1, c=2 starts at 67
      // and gives triangles 67, 132, 68 and 68, 132, 133. The largest index is 4224, well within
      // 16 bits.
      const uint16_t k = uint16_t(r * 65 + c);
      const uint16_t square[6] = {k, uint16_t(k + 65), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 65),
                                  uint16_t(k + 66)};
      for (uint16_t i : square) *out++ = i;
    }
  }
  land.indices->Unlock();
  return true;
}

// The cell's picture with its mip levels made by halving.
IDirect3DTexture8* CellTexture(IDirect3DDevice8* device, int x, int y) {
  IDirect3DTexture8* texture = nullptr;
  // A level count of 0 asks the runtime for the whole chain down to 1x1, which the loop below then
  // fills.
  if (FAILED(device->CreateTexture(kCellImage, kCellImage, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture))) {
    return nullptr;
  }
  std::vector<uint32_t> level = synthworld::CellImage(x, y, kCellImage);
  UINT size = kCellImage;
  for (DWORD l = 0; l < texture->GetLevelCount(); ++l) {
    D3DLOCKED_RECT lr{};
    if (SUCCEEDED(texture->LockRect(l, &lr, nullptr, 0))) {
      for (UINT row = 0; row < size; ++row) {
        // Copied row by row because the surface's pitch may be larger than the row's own bytes.
        std::memcpy(static_cast<BYTE*>(lr.pBits) + row * lr.Pitch, &level[size_t(row) * size], size * 4);
      }
      texture->UnlockRect(l);
    }
    // The 1x1 level is the last; halving it would give an empty image.
    if (size == 1) break;
    const UINT half = size / 2;
    std::vector<uint32_t> next(size_t(half) * half);
    for (UINT row = 0; row < half; ++row) {
      for (UINT col = 0; col < half; ++col) {
        uint32_t sum[3] = {0, 0, 0};
        for (UINT k = 0; k < 4; ++k) {
          // k runs over the 2x2 block: k / 2 picks the row and k % 2 the column, so 0 to 3 read
          // top left, top right, bottom left and bottom right.
          const uint32_t c = level[size_t(row * 2 + k / 2) * size + col * 2 + k % 2];
          sum[0] += c >> 16 & 0xFF, sum[1] += c >> 8 & 0xFF, sum[2] += c & 0xFF;
        }
        // Channels are averaged apart so none carries into its neighbour; the division drops the
        // remainder, so 1, 2, 2, 2 gives 1.
        next[size_t(row) * half + col] = (sum[0] / 4) << 16 | (sum[1] / 4) << 8 | sum[2] / 4;
      }
    }
    level.swap(next);
    size = half;
  }
  return texture;
}

// Builds a cell the first time it is asked for and finds it in the map afterwards. The vertex
// buffer marks a cell as built, so one whose buffer failed is tried again at the next call. The
// reference stays valid while other cells are added, as std::map doesn't move its entries.
NearCell& Cell(IDirect3DDevice8* device, int x, int y) {
  NearCell& cell = land.cells[{x, y}];
  if (cell.vertices) return cell;
  const std::string mesh = synthworld::CellMeshBytes(x, y);
  if (SUCCEEDED(device->CreateVertexBuffer(UINT(mesh.size()), D3DUSAGE_WRITEONLY, kCellFvf, D3DPOOL_MANAGED,
                                           &cell.vertices))) {
    BYTE* bytes = nullptr;
    cell.vertices->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, mesh.data(), mesh.size());
    cell.vertices->Unlock();
  } else {
    cell.vertices = nullptr;
  }
  cell.texture = CellTexture(device, x, y);
  return cell;
}

D3DMATRIX Identity() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1;
  return m;
}

// A left-handed view from the camera along its yaw and pitch, z up.
D3DMATRIX View() {
  const float cy = std::cos(land.yaw * kDegrees), sy = std::sin(land.yaw * kDegrees);
  const float cp = std::cos(land.pitch * kDegrees), sp = std::sin(land.pitch * kDegrees);
  const float f[3] = {cp * cy, cp * sy, sp};
  // At yaw 0 and pitch 0 forward is (1, 0, 0), right becomes (0, 1, 0) and up, computed below, (0,
  // 0, 1).
  float r[3] = {-f[1], f[0], 0};  // up x forward, with up = z
  // This length is the cosine of the pitch, so the division needs a view that isn't straight up or
  // down.
  const float rl = std::sqrt(r[0] * r[0] + r[1] * r[1]);
  r[0] /= rl, r[1] /= rl;
  const float u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
  const float e[3] = {land.x, land.y, land.z};
  auto dot = [&](const float* a) { return a[0] * e[0] + a[1] * e[1] + a[2] * e[2]; };
  D3DMATRIX m = Identity();
  // Direct3D multiplies row vectors, so each axis fills a column and the fourth row moves the
  // camera's position to the origin.
  m._11 = r[0], m._21 = r[1], m._31 = r[2], m._41 = -dot(r);
  m._12 = u[0], m._22 = u[1], m._32 = u[2], m._42 = -dot(u);
  m._13 = f[0], m._23 = f[1], m._33 = f[2], m._43 = -dot(f);
  return m;
}

D3DMATRIX Projection(IDirect3DDevice8* device) {
  D3DVIEWPORT8 vp{};
  device->GetViewport(&vp);
  // The viewport starts zeroed, so 4:3 also serves when the device fills nothing in.
  const float aspect = vp.Height ? float(vp.Width) / float(vp.Height) : 4.0f / 3.0f;
  // 37.5 degrees is half the vertical angle of view, 75 in all. At 640x480, h is about 1.303 and
  // the horizontal scale about 0.977.
  const float zn = 20, zf = land.farPlane, h = 1.0f / std::tan(37.5f * kDegrees);
  D3DMATRIX m{};
  m._11 = h / aspect;
  m._22 = h;
  // Together with _43 this maps depth 20 to 0 and the far plane to 1 after the division by w,
  // which _34 sets to the view depth.
  m._33 = zf / (zf - zn);
  m._34 = 1;
  m._43 = -zn * zf / (zf - zn);
  return m;
}

// Fog distances go through SetRenderState's DWORD as the float's bit pattern; a plain cast would
// pass the integer 6000 instead.
DWORD Bits(float f) {
  DWORD d;
  std::memcpy(&d, &f, 4);
  return d;
}

void DrawLand(IDirect3DDevice8* device) {
  D3DLIGHT8 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = D3DCOLORVALUE{1.0f, 0.96f, 0.88f, 1};
  sun.Ambient = D3DCOLORVALUE{0.34f, 0.37f, 0.45f, 1};
  sun.Direction = land.sun;
  device->SetLight(6, &sun);
  device->LightEnable(6, TRUE);
  D3DMATERIAL8 material{};
  material.Diffuse = material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
  device->SetMaterial(&material);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  // With no global ambient, the light on slopes turned from the sun comes from the sun's own
  // ambient colour alone.
  device->SetRenderState(D3DRS_AMBIENT, 0);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  device->SetRenderState(D3DRS_FOGCOLOR, land.sky);
  device->SetRenderState(D3DRS_FOGSTART, Bits(land.fogStart));
  device->SetRenderState(D3DRS_FOGEND, Bits(land.fogEnd));
  // The first depth-writing geometry of the frame follows.
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
  // Clamping keeps the filter from blending a cell's edge with its opposite edge, which would show
  // as seams.
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  device->SetTexture(1, land.detail);
  // Doubling the product makes grain of 128 nearly neutral (2 x 128 / 255 is about 1), so it both
  // lightens and darkens the ground.
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
  device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  // The vertices carry a single coordinate set, so the grain reuses set 0 and gets its denser
  // tiling from the texture transform.
  device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
  device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  device->SetTextureStageState(1, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(1, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
  D3DMATRIX grain = Identity();
  grain._11 = grain._22 = 32;  // every 256 units
  device->SetTransform(D3DTS_TEXTURE1, &grain);
  device->SetVertexShader(kCellFvf);
  device->SetIndices(land.indices, 0);
  // floor rather than a bare cast, which rounds toward zero: x = -100 lies in cell -1, not 0.
  const int cx = int(std::floor(land.x / synthworld::kCellUnits)), cy = int(std::floor(land.y / synthworld::kCellUnits));
  // near=1 draws 3 x 3 cells around the camera's own, near=0 just that one.
  for (int y = cy - land.nearCells; y <= cy + land.nearCells; ++y) {
    for (int x = cx - land.nearCells; x <= cx + land.nearCells; ++x) {
      NearCell& cell = Cell(device, x, y);
      if (!cell.vertices) continue;
      D3DMATRIX world = Identity();
      world._41 = x * synthworld::kCellUnits;
      world._42 = y * synthworld::kCellUnits;
      device->SetTransform(D3DTS_WORLD, &world);
      device->SetTexture(0, cell.texture);
      device->SetStreamSource(0, cell.vertices, 32);
      // 65 x 65 = 4225 vertices and 64 x 64 x 2 = 8192 triangles, matching BuildIndices.
      device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4225, 0, 8192);
    }
  }
  // Undoes the world offset, textures and second stage, so that later drawing on this device isn't
  // shifted or grained.
  D3DMATRIX identity = Identity();
  device->SetTransform(D3DTS_WORLD, &identity);
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

void PlaceOnGround() {
  if (land.heightFromGround) land.z = synthworld::Height(land.x, land.y) + land.above;
}

void LandFrame(IDirect3DDevice8* device) {
  device->BeginScene();
  // Cleared to the same colour as the fog, so fully fogged ground merges into the sky.
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, land.sky, 1.0f, 0);
  const D3DMATRIX projection = Projection(device), view = View();
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetTransform(D3DTS_VIEW, &view);
  DrawLand(device);
  device->EndScene();
  // Counts from 1 because the landscape's scene is the first: scenes=4 adds three empty ones
  // before the single Present.
  for (uint32_t s = 1; s < land.scenes; ++s) {
    device->BeginScene();
    device->EndScene();
  }
  device->Present(nullptr, nullptr, nullptr, nullptr);
  PumpMessages();
}

void Camera(const Args& a) {
  land.x = a.F(1);
  land.y = a.F(2);
  land.yaw = a.KeyF("yaw", 0);
  land.pitch = a.KeyF("pitch", -5);
  land.above = a.KeyF("above", 400);
  land.heightFromGround = true;
  // Options start after x and y. An explicit z= overrides above=, whatever their order.
  for (size_t i = 3; i < a.size(); ++i) {
    if (a[i].rfind("z=", 0) == 0) {
      land.z = std::strtof(a[i].c_str() + 2, nullptr);
      land.heightFromGround = false;
    }
  }
  PlaceOnGround();
  Log("camera %g %g %g", land.x, land.y, land.z);
}
FAKEGAME_COMMAND("camera", Camera);

void LandFrames(const Args& a) {
  IDirect3DDevice8* device = GameDevice();
  if (!device || !BuildIndices(device)) {
    Log("landframes no-device");
    return;
  }
  const uint32_t n = a.U(1, 1);
  for (uint32_t f = 0; f < n; ++f) LandFrame(device);
  Log("landframes %u", n);
}
FAKEGAME_COMMAND("landframes", LandFrames);

void Fly(const Args& a) {
  IDirect3DDevice8* device = GameDevice();
  if (!device || !BuildIndices(device)) {
    Log("fly no-device");
    return;
  }
  const float x0 = land.x, y0 = land.y, x1 = a.F(1), y1 = a.F(2);
  const uint32_t n = a.Key("frames", 10);
  land.above = a.KeyF("above", land.above);
  // Starting at 1 skips the place already reached and makes the last frame the target: from 0 to
  // 100 in 4 frames gives 25, 50, 75, 100. With frames=0 nothing is drawn and the camera stays
  // put.
  for (uint32_t f = 1; f <= n; ++f) {
    land.x = x0 + (x1 - x0) * f / n;
    land.y = y0 + (y1 - y0) * f / n;
    PlaceOnGround();
    LandFrame(device);
  }
  Log("fly %g %g", land.x, land.y);
}
FAKEGAME_COMMAND("fly", Fly);

}  // namespace
}  // namespace fakegame
