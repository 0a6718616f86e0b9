// The tool device of the Direct3D 9 builds, made with the system's Direct3D 9 runtime. While it
// is open it is `realDevice`, with its back buffer in `deviceResources`, as in the Direct3D 8
// builds: the shader preview draws the chain's effects on it as the game's frame hook does.
#include "core/core_state.h"
#include "graphics/graphics_state.h"
#include "tools/tool_device.h"
#include "tools/tool_queries.h"

namespace {

struct ToolRuntime9 {
  HMODULE library;
  IDirect3D9* d3d;
};
ToolRuntime9 tool;

constexpr UINT kSdkVersion9 = 32;
constexpr DWORD kBehaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE | D3DCREATE_MULTITHREADED;

// The runtime stays loaded once it is: objects made on the tool device may outlive it, and
// their code lives in the runtime.
void ReleaseDirect3D() {
  if (tool.d3d) tool.d3d->Release();
  tool.d3d = nullptr;
}

}  // namespace

HRESULT CreateToolDevice(HWND window) {
  ReleaseToolDevice();
  const float texel = 1.0f / kToolDeviceSize;
  const float rcpres[4] = {texel, texel, 0, 1};
  for (int i = 0; i < 4; ++i) deviceResources.rcpres[i] = rcpres[i];
  if (!tool.library) tool.library = LoadSystemLibrary("d3d9.dll");
  auto create = reinterpret_cast<IDirect3D9*(WINAPI*)(UINT)>(FindSystemExport(tool.library, "Direct3DCreate9"));
  if (!create) {
    ReleaseDirect3D();
    return kToolRuntimeMissing;
  }
  tool.d3d = create(kSdkVersion9);
  if (!tool.d3d) {
    ReleaseDirect3D();
    return kToolNoDirect3D;
  }
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = kToolDeviceSize;
  pp.BackBufferHeight = kToolDeviceSize;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.MultiSampleQuality = 0;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  IDirect3DDevice9* device = nullptr;
  HRESULT hr = tool.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, kBehaviour, &pp, &device);
  if (FAILED(hr) || !device) {
    ReleaseDirect3D();
    return FAILED(hr) ? hr : E_FAIL;
  }
  realDevice = device;
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &deviceResources.backBuffer))) {
    deviceResources.backBuffer = nullptr;
  }
  return D3D_OK;
}

void ReleaseToolDevice() {
  if (deviceResources.backBuffer) deviceResources.backBuffer->Release();
  if (realDevice) realDevice->Release();
  deviceResources.backBuffer = nullptr;
  realDevice = nullptr;
  ReleaseDirect3D();
}

bool ToolDeviceOpen() { return realDevice != nullptr; }

std::vector<DisplayMode> ToolDisplayModes(UINT adapter, bool thirtyTwoBit) {
  std::vector<DisplayMode> modes;
  if (!tool.d3d) return modes;
  const D3DFORMAT format = thirtyTwoBit ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  const UINT count = tool.d3d->GetAdapterModeCount(adapter, format);
  for (UINT i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode{};
    if (FAILED(tool.d3d->EnumAdapterModes(adapter, format, i, &mode)) || mode.Format != format) continue;
    modes.push_back(DisplayMode{mode.Width, mode.Height, mode.RefreshRate});
  }
  return modes;
}

bool ToolMaxAnisotropy(uint32_t* out) {
  D3DCAPS9 caps{};
  if (!realDevice || FAILED(realDevice->GetDeviceCaps(&caps))) return false;
  *out = caps.MaxAnisotropy;
  return true;
}

bool ToolSupportsMultisample(unsigned samples) {
  return tool.d3d && SUCCEEDED(tool.d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                                                    D3DFMT_X8R8G8B8, FALSE,
                                                                    static_cast<D3DMULTISAMPLE_TYPE>(samples),
                                                                    nullptr));
}
