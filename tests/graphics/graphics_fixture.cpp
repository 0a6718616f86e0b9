#include "graphics_fixture.h"

#include <cstring>

#include "core/core_state.h"
#include "test_support/test_window.h"

namespace graphicstest {

RoutineCalls routineCalls;

namespace {

TestWorld world;
HWND window;

void __attribute__((thiscall)) TestFloatRoutine(void* object, float value) {
  ++routineCalls.floatRoutine;
  routineCalls.lastObject = object;
  routineCalls.lastValue = value;
}
void TestRoutineA() { ++routineCalls.routineA; }
void TestRoutineB() { ++routineCalls.routineB; }

template <class T>
void Put(uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof(value));
}

IDirect3DDevice8* CreateRealDevice() {
  window = dvtest::OpenTestWindow("GraphicsTest", 0, 0, 640, 480);
  IDirect3D8* d3d = dvtest::SystemDirect3D8();
  if (!d3d) return nullptr;
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 320;
  pp.BackBufferHeight = 240;
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferCount = 1;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

}  // namespace

float& TestWorld::ViewDistance(int i) {
  switch (i) {
    case 0: return *reinterpret_cast<float*>(master + 0x144);
    case 1: return *reinterpret_cast<float*>(master + 0x2D0);
    case 2: return *reinterpret_cast<float*>(worldRecord + 0x4C);
    case 3: return *reinterpret_cast<float*>(records[0] + 0x114);
    default: return *reinterpret_cast<float*>(records[1] + 0x114);
  }
}

TestWorld& ResolveTestWorld() {
  world = TestWorld{};
  world.masterPointer[0] = world.master;
  world.masterPointer[0x140] = world.worldRecord;
  Put(world.master + 0x134, world.records[0]);
  Put(world.master + 0x2C0, world.records[1]);
  Put(world.master + 0x2E0, world.records[2]);
  Put(world.master + 0xF4, world.records[3]);
  Put(world.master + 0x34, world.records[4]);
  for (int i = 0; i < 5; ++i) world.ViewDistance(i) = 1000.0f;
  routineCalls = RoutineCalls{};
  GameAddresses addresses{};
  addresses.masterPointer = reinterpret_cast<uintptr_t>(&world.masterPointer[0]);
  addresses.floatRoutine = reinterpret_cast<uintptr_t>(&TestFloatRoutine);
  addresses.routineA = reinterpret_cast<uintptr_t>(&TestRoutineA);
  addresses.routineB = reinterpret_cast<uintptr_t>(&TestRoutineB);
  addresses.counterC = reinterpret_cast<uintptr_t>(&world.counterC);
  ResolveGameLocationsAt(addresses);
  return world;
}

HWND TestWindow() {
  RealDevice();
  return window;
}

namespace {

IDirect3DDevice8* device;
bool deviceMade;

// The device goes before the program ends. A live device's runtime has a thread of its own
// that may still be drawing when the process exits; the exit kills it wherever it is, and
// the exit's own clean-up then waits for the display lock that thread held.
class DeviceEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    if (device) device->Release();
    device = nullptr;
    if (window) DestroyWindow(window);
    window = nullptr;
  }
};
::testing::Environment* const deviceEnvironment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

}  // namespace

IDirect3DDevice8* RealDevice() {
  if (!deviceMade) {
    deviceMade = true;
    device = CreateRealDevice();
  }
  return device;
}

void GraphicsTest::SetUp() {
  ASSERT_NE(RealDevice(), nullptr);
  ResetState();
}

// A game that has not made its objects yet: the master pointer and the world pointer 0x500
// bytes on are null. It lives as long as the program, so a lazy resolve in any later test
// reads this, never a finished test's memory nor whatever this program's own image holds at
// the real game's fixed addresses.
namespace {
uint8_t* noGameYet[0x141];
}  // namespace

void GraphicsTest::ResetState() {
  IDirect3DSurface8* backBuffer = deviceResources.backBuffer;
  ResetProxyState();
  GameAddresses nothing{};
  nothing.masterPointer = reinterpret_cast<uintptr_t>(&noGameYet[0]);
  ResolveGameLocationsAt(nothing);
  settings.version = kSettingsVersion;
  settings.enabled = 1;
  realDevice = &recorder;
  proxy.real = &recorder;
  if (!backBuffer) RealDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  deviceResources.backBuffer = backBuffer;
  deviceResources.backBufferWidth = 320;
  deviceResources.backBufferHeight = 240;
  frame.renderingToBackBuffer = true;
  recorder.calls.clear();
}

void GraphicsTest::TearDown() {
  if (deviceResources.backBuffer) deviceResources.backBuffer->Release();
  deviceResources.backBuffer = nullptr;
  realDevice = nullptr;
}

void GraphicsTest::Frame(int scenes) {
  for (int s = 0; s < scenes; ++s) {
    proxy.BeginScene();
    proxy.EndScene();
  }
  proxy.Present(nullptr, nullptr, nullptr, nullptr);
}

DWORD GraphicsTest::RealRenderState(D3DRENDERSTATETYPE state) {
  DWORD value = 0xDEADBEEF;
  RealDevice()->GetRenderState(state, &value);
  return value;
}

DWORD GraphicsTest::RealStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) {
  DWORD value = 0xDEADBEEF;
  RealDevice()->GetTextureStageState(stage, type, &value);
  return value;
}

}  // namespace graphicstest
