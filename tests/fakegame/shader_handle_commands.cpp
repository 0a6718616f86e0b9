// The game's programmable shaders as it creates and uses them for its water: vertex and pixel
// shader handles, vertex formats as handles, and a draw through a shader pair.
#include <cstdio>
#include <string>

#include "game_device.h"
#include "scenario.h"

namespace fakegame {
namespace {

std::string Handles(HRESULT (*create)(IDirect3DDevice8*, DWORD*), uint32_t n) {
  IDirect3DDevice8* d = GameDevice();
  std::string text;
  for (uint32_t i = 0; i < n; ++i) {
    DWORD handle = 0;
    HRESULT hr = create(d, &handle);
    char item[48];
    std::snprintf(item, sizeof(item), "%s%lu%s", text.empty() ? "" : " ", handle, FAILED(hr) ? "!" : "");
    text += item;
  }
  return text;
}

// The game's code and declaration are never looked at by the Direct3D 9 back-end; a
// Direct3D 8 runtime would want real ones, which these tests do not run it with.
HRESULT CreateVertexShader(IDirect3DDevice8* d, DWORD* handle) {
  return d->CreateVertexShader(nullptr, nullptr, handle, 0);
}
HRESULT CreatePixelShader(IDirect3DDevice8* d, DWORD* handle) { return d->CreatePixelShader(nullptr, handle); }

// vertexshaders n / pixelshaders n: logs the handles in creation order, "!" after a failed one.
void VertexShaders(const Args& a) {
  if (GameDevice()) Log("vertexshaders %s", Handles(CreateVertexShader, a.U(1, 1)).c_str());
}
FAKEGAME_COMMAND("vertexshaders", VertexShaders);
void PixelShaders(const Args& a) {
  if (GameDevice()) Log("pixelshaders %s", Handles(CreatePixelShader, a.U(1, 1)).c_str());
}
FAKEGAME_COMMAND("pixelshaders", PixelShaders);

// setvs handle: SetVertexShader, then logs "getvs <GetVertexShader>".
void SetVs(const Args& a) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  d->SetVertexShader(a.U(1));
  DWORD handle = 0;
  d->GetVertexShader(&handle);
  Log("getvs 0x%lx", handle);
}
FAKEGAME_COMMAND("setvs", SetVs);

// deletevs handle / deleteps handle: logs the result.
void DeleteVs(const Args& a) {
  if (GameDevice()) Log("deletevs 0x%08lx", GameDevice()->DeleteVertexShader(a.U(1)));
}
FAKEGAME_COMMAND("deletevs", DeleteVs);
void DeletePs(const Args& a) {
  if (GameDevice()) Log("deleteps 0x%08lx", GameDevice()->DeletePixelShader(a.U(1)));
}
FAKEGAME_COMMAND("deleteps", DeletePs);

struct ColourVertex {
  float x, y, z;
  D3DCOLOR colour;
};
struct TexturedVertex {
  float x, y, z;
  float u, v;
};

// waterdraw vs=h ps=n [u=1 v=0] [colour=0xRRGGBB]: one scene that covers the left half of the
// back buffer with the shader pair, c0..c3 the identity (positions are clip space). Handle 7
// draws position and colour, the others position and a texture coordinate. Logs
// "waterdraw hr=<draw> vs=<GetVertexShader> ps=<GetPixelShader>".
void WaterDraw(const Args& a) {
  IDirect3DDevice8* d = GameDevice();
  if (!d) return;
  const DWORD vs = a.Key("vs", 7), ps = a.Key("ps", 1);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  d->BeginScene();
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetVertexShader(vs);
  d->SetPixelShader(ps);
  d->SetVertexShaderConstant(0, identity, 4);
  HRESULT hr;
  if (vs == 7) {
    const D3DCOLOR c = a.Key("colour", 0x2040c0);
    const ColourVertex quad[4] = {{-1, -1, 0.5f, c}, {-1, 1, 0.5f, c}, {0, -1, 0.5f, c}, {0, 1, 0.5f, c}};
    hr = d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ColourVertex));
  } else {
    const float u = a.KeyF("u", 1), v = a.KeyF("v", 0);
    const TexturedVertex quad[4] = {
        {-1, -1, 0.5f, u, v}, {-1, 1, 0.5f, u, v}, {0, -1, 0.5f, u, v}, {0, 1, 0.5f, u, v}};
    hr = d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedVertex));
  }
  d->EndScene();
  DWORD boundVs = 0, boundPs = 0;
  d->GetVertexShader(&boundVs);
  d->GetPixelShader(&boundPs);
  d->SetPixelShader(0);
  d->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  Log("waterdraw hr=0x%08lx vs=%lu ps=%lu", hr, boundVs, boundPs);
}
FAKEGAME_COMMAND("waterdraw", WaterDraw);

}  // namespace
}  // namespace fakegame
