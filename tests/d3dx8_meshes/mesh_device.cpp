#include "mesh_device.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_support/test_window.h"

namespace meshtest {

namespace {

HWND window = nullptr;
IDirect3D8* d3d = nullptr;
IDirect3DDevice8* device = nullptr;

class DeviceEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    if (window) DestroyWindow(window);
    device = nullptr;
    d3d = nullptr;
    window = nullptr;
  }
};
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

}  // namespace

D3DPRESENT_PARAMETERS Parameters() {
  D3DDISPLAYMODE mode;
  d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
  D3DPRESENT_PARAMETERS pp = {};
  pp.BackBufferWidth = kSize;
  pp.BackBufferHeight = kSize;
  pp.BackBufferFormat = mode.Format;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return pp;
}

IDirect3DDevice8* Device() {
  if (device) return device;
  window = dvtest::OpenTestWindow("meshes", 0, 0, kSize, kSize, WS_POPUP);
  d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!window || !d3d) return nullptr;
  D3DPRESENT_PARAMETERS pp = Parameters();
  if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                               &device)))
    device = nullptr;
  return device;
}

std::vector<uint32_t> ReadBack() {
  std::vector<uint32_t> pixels;
  IDirect3DSurface8* back = nullptr;
  if (FAILED(Device()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return pixels;
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    pixels.resize(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        pixels[y * kSize + x] =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x] &
            0x00FFFFFF;
    back->UnlockRect();
  }
  back->Release();
  return pixels;
}

ID3DXMesh* MakeMesh(DWORD fvf, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                    const std::vector<uint32_t>& attributes, DWORD options) {
  const UINT stride = D3DXGetFVFVertexSize(fvf);
  const DWORD count = DWORD(vertices.size() * 4 / stride);
  ID3DXMesh* mesh = nullptr;
  if (FAILED(D3DXCreateMeshFVF(DWORD(indices.size() / 3), count, options, fvf, Device(), &mesh))) return nullptr;
  BYTE* p = nullptr;
  mesh->LockVertexBuffer(0, &p);
  std::memcpy(p, vertices.data(), vertices.size() * 4);
  mesh->UnlockVertexBuffer();
  mesh->LockIndexBuffer(0, &p);
  for (size_t i = 0; i < indices.size(); ++i) {
    if (options & D3DXMESH_32BIT) {
      reinterpret_cast<DWORD*>(p)[i] = indices[i];
    } else {
      reinterpret_cast<WORD*>(p)[i] = WORD(indices[i]);
    }
  }
  mesh->UnlockIndexBuffer();
  DWORD* a = nullptr;
  mesh->LockAttributeBuffer(0, &a);
  for (size_t i = 0; i < attributes.size(); ++i) a[i] = attributes[i];
  mesh->UnlockAttributeBuffer();
  return mesh;
}

std::vector<uint8_t> VertexBytes(ID3DXMesh* mesh) {
  std::vector<uint8_t> out(size_t(mesh->GetNumVertices()) * D3DXGetFVFVertexSize(mesh->GetFVF()));
  BYTE* p = nullptr;
  if (FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &p))) return {};
  std::memcpy(out.data(), p, out.size());
  mesh->UnlockVertexBuffer();
  return out;
}

std::vector<uint32_t> Indices(ID3DXMesh* mesh) {
  std::vector<uint32_t> out(size_t(mesh->GetNumFaces()) * 3);
  BYTE* p = nullptr;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &p))) return {};
  const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = wide ? reinterpret_cast<DWORD*>(p)[i] : reinterpret_cast<WORD*>(p)[i];
  mesh->UnlockIndexBuffer();
  return out;
}

std::vector<uint32_t> Attributes(ID3DXMesh* mesh) {
  std::vector<uint32_t> out(mesh->GetNumFaces());
  DWORD* p = nullptr;
  if (FAILED(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &p))) return {};
  for (size_t i = 0; i < out.size(); ++i) out[i] = p[i];
  mesh->UnlockAttributeBuffer();
  return out;
}

}  // namespace meshtest
