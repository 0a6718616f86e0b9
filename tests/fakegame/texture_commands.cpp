// The game's texture loading as the proxy's marker textures see it: every texture file is
// opened through the game's file-open pointer, then a texture is created and filled with the
// game's own colour; textured quads drawn in frames of their own; a row of the frame scanned.
//   filehook                          the file-open routine and pointer at their game addresses
//   gametexture <n> 0xRRGGBB <file>   opens the file (the rest of the line) through the
//                                     pointer, creates texture n in that colour;
//                                     logs "gametexture n opened=<name> marker=0|1"
//   quad <n> x0 y0 x1 y1              a quad of texture n drawn in every quadframe
//   quadframes <k> [scenes=s]         k frames: the quads in the first of s scenes
//   rowspan <y> 0xRRGGBB              logs "rowspan y first last" of the pixels of that colour
//   colourcount x0 y0 x1 y1 0xRRGGBB  logs "colourcount n", the pixels of that colour
//   releasetextures
#include <d3d8.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_device.h"
#include "game_memory.h"
#include "scenario.h"

namespace fakegame {
namespace {

constexpr uint32_t kFileOpenRoutine = 0x7462E0;
constexpr uint32_t kFileOpenPointer = 0x776E70;
typedef void*(__cdecl* FileOpen)(const char*, const char*);

std::string lastOpened;
IDirect3DTexture8* textures[8];
struct Quad {
  uint32_t texture;
  float x0, y0, x1, y1;
};
std::vector<Quad> quads;

void* __cdecl GameFileOpen(const char* name, const char* mode) {
  lastOpened = name ? name : "";
  return std::fopen(name, mode);
}

void FileHook(const Args&) {
  GameAt<FileOpen>(kFileOpenRoutine) = GameFileOpen;
  GameAt<FileOpen>(kFileOpenPointer) = GameFileOpen;
  Log("filehook ok");
}
FAKEGAME_COMMAND("filehook", FileHook);

void GameTexture(const Args& a) {
  IDirect3DDevice8* device = GameDevice();
  const uint32_t n = a.U(1) % 8;
  if (!device) return;
  std::string file;
  for (size_t i = 3; i < a.size(); ++i) file += (i > 3 ? " " : "") + a[i];
  FileOpen open = GameAt<FileOpen>(kFileOpenPointer);
  FILE* f = open ? static_cast<FILE*>(open(file.c_str(), "rb")) : nullptr;
  if (f) std::fclose(f);
  if (textures[n]) textures[n]->Release();
  textures[n] = nullptr;
  HRESULT hr = device->CreateTexture(16, 16, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &textures[n]);
  if (SUCCEEDED(hr)) {
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(textures[n]->LockRect(0, &locked, nullptr, 0))) {
      const DWORD colour = 0xFF000000u | a.U(2, 0x808080);
      for (int y = 0; y < 16; ++y) {
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < 16; ++x) row[x] = colour;
      }
      textures[n]->UnlockRect(0);
    }
  }
  const bool marker = textures[n] && textures[n]->GetLOD() == 87654;
  Log("gametexture %u opened=%s marker=%d", n, f ? lastOpened.c_str() : "failed", marker ? 1 : 0);
}
FAKEGAME_COMMAND("gametexture", GameTexture);

void QuadCommand(const Args& a) { quads.push_back(Quad{a.U(1) % 8, a.F(2), a.F(3), a.F(4), a.F(5)}); }
FAKEGAME_COMMAND("quad", QuadCommand);

struct QuadVertex {
  float x, y, z, rhw, u, v;
};

void QuadFrames(const Args& a) {
  IDirect3DDevice8* device = GameDevice();
  if (!device) return;
  const uint32_t scenes = a.Key("scenes", 1);
  for (uint32_t f = 0; f < a.U(1, 1); ++f) {
    for (uint32_t s = 0; s < scenes; ++s) {
      device->BeginScene();
      if (s == 0) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(0, 0, 64), 1.0f, 0);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_TEX1);
        for (const Quad& q : quads) {
          const QuadVertex v[4] = {{q.x0, q.y0, 0.5f, 1, 0, 0}, {q.x1, q.y0, 0.5f, 1, 1, 0},
                                   {q.x0, q.y1, 0.5f, 1, 0, 1}, {q.x1, q.y1, 0.5f, 1, 1, 1}};
          device->SetTexture(0, textures[q.texture]);
          device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(QuadVertex));
        }
        device->SetTexture(0, nullptr);
      }
      device->EndScene();
    }
    device->Present(nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
  }
  Log("quadframes %u", a.U(1, 1));
}
FAKEGAME_COMMAND("quadframes", QuadFrames);

bool Near(DWORD a, DWORD b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
  }
  return true;
}

// The back buffer's 32-bit pixels, copied out (empty when they cannot be read).
struct Frame {
  std::vector<DWORD> pixels;
  UINT width = 0, height = 0;
  DWORD At(UINT x, UINT y) const { return x < width && y < height ? pixels[y * width + x] & 0xFFFFFF : 0; }
};

Frame ReadFrame() {
  Frame out;
  IDirect3DDevice8* device = GameDevice();
  IDirect3DSurface8* back = nullptr;
  IDirect3DSurface8* copy = nullptr;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  if (device && SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
    back->GetDesc(&desc);
    if (SUCCEEDED(device->CreateImageSurface(desc.Width, desc.Height, desc.Format, &copy)) &&
        SUCCEEDED(device->CopyRects(back, nullptr, 0, copy, nullptr)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
      out.width = desc.Width;
      out.height = desc.Height;
      out.pixels.resize(out.width * out.height);
      for (UINT y = 0; y < out.height; ++y) {
        const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < out.width; ++x) out.pixels[y * out.width + x] = row[x];
      }
      copy->UnlockRect();
    }
  }
  if (copy) copy->Release();
  if (back) back->Release();
  return out;
}

void RowSpan(const Args& a) {
  const Frame f = ReadFrame();
  const uint32_t y = a.U(1);
  int first = -1, last = -1;
  for (UINT x = 0; y < f.height && x < f.width; ++x) {
    if (!Near(f.At(x, y), a.U(2))) continue;
    if (first < 0) first = static_cast<int>(x);
    last = static_cast<int>(x);
  }
  Log("rowspan %u %d %d", y, first, last);
}
FAKEGAME_COMMAND("rowspan", RowSpan);

void ColourCount(const Args& a) {
  const Frame f = ReadFrame();
  uint32_t n = 0;
  for (UINT y = a.U(2); y < a.U(4) && y < f.height; ++y) {
    for (UINT x = a.U(1); x < a.U(3) && x < f.width; ++x) n += Near(f.At(x, y), a.U(5)) ? 1 : 0;
  }
  Log("colourcount %u", n);
}
FAKEGAME_COMMAND("colourcount", ColourCount);

void ReleaseTextures(const Args&) {
  for (IDirect3DTexture8*& t : textures) {
    if (t) t->Release();
    t = nullptr;
  }
  quads.clear();
}
FAKEGAME_COMMAND("releasetextures", ReleaseTextures);

}  // namespace
}  // namespace fakegame
