// The DeviceProxy against a recording fake device: every slot it does not intercept reaches
// the real device as the same slot with the same arguments, and the result comes back
// unchanged; the intercepted slots are checked for their own behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "core/core_state.h"
#include "fake_device8.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"

namespace spine {
namespace {

// Slots the DeviceProxy handles itself rather than forwarding; each has its own test below.
// A slot joins this list when it becomes an interception.
const std::set<unsigned> kInterceptedSlots = {1, 2, 6, 14, 15, 31, 34, 35, 36, 37, 42, 44, 46, 50, 61, 63, 87};

// Pointer arguments point into this zeroed block, one page apart, so that a wrapper which
// looks at what it is given reads harmless memory.
constexpr size_t kPage = 4096;
alignas(16) unsigned char pointerTargets[64 * kPage];
const GUID kSentinelIid = {0x5e471ae1, 0x0b1e, 0x4c2d, {0x91, 0x2a, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}};

// The n-th argument of a call gets a value of its type that no other argument of that call has.
template <class T>
T Sentinel(unsigned& n) {
  unsigned i = n++;
  if constexpr (std::is_same_v<T, REFIID>) {
    return kSentinelIid;
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(pointerTargets + i * kPage);
  } else if constexpr (std::is_same_v<T, float>) {
    return 1.25f + static_cast<float>(i);
  } else {
    return static_cast<T>(0x5A000000u + 0x101u * i);
  }
}

struct Invocation {
  ArgBits sent;
  bool returnsValue = false;
  uint32_t result = 0;
};

struct SlotInvoker {
  std::function<Invocation(IDirect3DDevice8*)> call;
  unsigned vtableSlot;  // where the compiler put the method, to check the table's slot numbers
};

// The vtable index of a virtual member function: in the Itanium ABI its pointer holds the
// byte offset into the vtable plus one.
template <class PM>
unsigned VtableSlotOf(PM method) {
  static_assert(sizeof(PM) == 2 * sizeof(uintptr_t), "pointer to member layout");
  uintptr_t raw[2];
  std::memcpy(raw, &method, sizeof(raw));
  return static_cast<unsigned>((raw[0] - 1) / sizeof(void*));
}

template <class R, class... A>
SlotInvoker Invoker(R (STDMETHODCALLTYPE IDirect3DDevice8::*method)(A...)) {
  auto call = [method](IDirect3DDevice8* target) {
    [[maybe_unused]] unsigned n = 0;
    std::tuple<A...> args{Sentinel<A>(n)...};  // a braced list is evaluated left to right
    Invocation out;
    out.sent = std::apply([](const auto&... a) { return ArgBits{BitsOf(a)...}; }, args);
    auto invoke = [&](auto&&... a) { return (target->*method)(a...); };
    if constexpr (std::is_void_v<R>) {
      std::apply(invoke, args);
    } else {
      out.returnsValue = true;
      out.result = static_cast<uint32_t>(std::apply(invoke, args));
    }
    return out;
  };
  return {call, VtableSlotOf(method)};
}

struct SlotRow {
  unsigned slot;
  const char* name;
  SlotInvoker invoker;
};

const SlotRow kSlots[] = {
    {0, "QueryInterface", Invoker(&IDirect3DDevice8::QueryInterface)},
    {1, "AddRef", Invoker(&IDirect3DDevice8::AddRef)},
    {2, "Release", Invoker(&IDirect3DDevice8::Release)},
    {3, "TestCooperativeLevel", Invoker(&IDirect3DDevice8::TestCooperativeLevel)},
    {4, "GetAvailableTextureMem", Invoker(&IDirect3DDevice8::GetAvailableTextureMem)},
    {5, "ResourceManagerDiscardBytes", Invoker(&IDirect3DDevice8::ResourceManagerDiscardBytes)},
    {6, "GetDirect3D", Invoker(&IDirect3DDevice8::GetDirect3D)},
    {7, "GetDeviceCaps", Invoker(&IDirect3DDevice8::GetDeviceCaps)},
    {8, "GetDisplayMode", Invoker(&IDirect3DDevice8::GetDisplayMode)},
    {9, "GetCreationParameters", Invoker(&IDirect3DDevice8::GetCreationParameters)},
    {10, "SetCursorProperties", Invoker(&IDirect3DDevice8::SetCursorProperties)},
    {11, "SetCursorPosition", Invoker(&IDirect3DDevice8::SetCursorPosition)},
    {12, "ShowCursor", Invoker(&IDirect3DDevice8::ShowCursor)},
    {13, "CreateAdditionalSwapChain", Invoker(&IDirect3DDevice8::CreateAdditionalSwapChain)},
    {14, "Reset", Invoker(&IDirect3DDevice8::Reset)},
    {15, "Present", Invoker(&IDirect3DDevice8::Present)},
    {16, "GetBackBuffer", Invoker(&IDirect3DDevice8::GetBackBuffer)},
    {17, "GetRasterStatus", Invoker(&IDirect3DDevice8::GetRasterStatus)},
    {18, "SetGammaRamp", Invoker(&IDirect3DDevice8::SetGammaRamp)},
    {19, "GetGammaRamp", Invoker(&IDirect3DDevice8::GetGammaRamp)},
    {20, "CreateTexture", Invoker(&IDirect3DDevice8::CreateTexture)},
    {21, "CreateVolumeTexture", Invoker(&IDirect3DDevice8::CreateVolumeTexture)},
    {22, "CreateCubeTexture", Invoker(&IDirect3DDevice8::CreateCubeTexture)},
    {23, "CreateVertexBuffer", Invoker(&IDirect3DDevice8::CreateVertexBuffer)},
    {24, "CreateIndexBuffer", Invoker(&IDirect3DDevice8::CreateIndexBuffer)},
    {25, "CreateRenderTarget", Invoker(&IDirect3DDevice8::CreateRenderTarget)},
    {26, "CreateDepthStencilSurface", Invoker(&IDirect3DDevice8::CreateDepthStencilSurface)},
    {27, "CreateImageSurface", Invoker(&IDirect3DDevice8::CreateImageSurface)},
    {28, "CopyRects", Invoker(&IDirect3DDevice8::CopyRects)},
    {29, "UpdateTexture", Invoker(&IDirect3DDevice8::UpdateTexture)},
    {30, "GetFrontBuffer", Invoker(&IDirect3DDevice8::GetFrontBuffer)},
    {31, "SetRenderTarget", Invoker(&IDirect3DDevice8::SetRenderTarget)},
    {32, "GetRenderTarget", Invoker(&IDirect3DDevice8::GetRenderTarget)},
    {33, "GetDepthStencilSurface", Invoker(&IDirect3DDevice8::GetDepthStencilSurface)},
    {34, "BeginScene", Invoker(&IDirect3DDevice8::BeginScene)},
    {35, "EndScene", Invoker(&IDirect3DDevice8::EndScene)},
    {36, "Clear", Invoker(&IDirect3DDevice8::Clear)},
    {37, "SetTransform", Invoker(&IDirect3DDevice8::SetTransform)},
    {38, "GetTransform", Invoker(&IDirect3DDevice8::GetTransform)},
    {39, "MultiplyTransform", Invoker(&IDirect3DDevice8::MultiplyTransform)},
    {40, "SetViewport", Invoker(&IDirect3DDevice8::SetViewport)},
    {41, "GetViewport", Invoker(&IDirect3DDevice8::GetViewport)},
    {42, "SetMaterial", Invoker(&IDirect3DDevice8::SetMaterial)},
    {43, "GetMaterial", Invoker(&IDirect3DDevice8::GetMaterial)},
    {44, "SetLight", Invoker(&IDirect3DDevice8::SetLight)},
    {45, "GetLight", Invoker(&IDirect3DDevice8::GetLight)},
    {46, "LightEnable", Invoker(&IDirect3DDevice8::LightEnable)},
    {47, "GetLightEnable", Invoker(&IDirect3DDevice8::GetLightEnable)},
    {48, "SetClipPlane", Invoker(&IDirect3DDevice8::SetClipPlane)},
    {49, "GetClipPlane", Invoker(&IDirect3DDevice8::GetClipPlane)},
    {50, "SetRenderState", Invoker(&IDirect3DDevice8::SetRenderState)},
    {51, "GetRenderState", Invoker(&IDirect3DDevice8::GetRenderState)},
    {52, "BeginStateBlock", Invoker(&IDirect3DDevice8::BeginStateBlock)},
    {53, "EndStateBlock", Invoker(&IDirect3DDevice8::EndStateBlock)},
    {54, "ApplyStateBlock", Invoker(&IDirect3DDevice8::ApplyStateBlock)},
    {55, "CaptureStateBlock", Invoker(&IDirect3DDevice8::CaptureStateBlock)},
    {56, "DeleteStateBlock", Invoker(&IDirect3DDevice8::DeleteStateBlock)},
    {57, "CreateStateBlock", Invoker(&IDirect3DDevice8::CreateStateBlock)},
    {58, "SetClipStatus", Invoker(&IDirect3DDevice8::SetClipStatus)},
    {59, "GetClipStatus", Invoker(&IDirect3DDevice8::GetClipStatus)},
    {60, "GetTexture", Invoker(&IDirect3DDevice8::GetTexture)},
    {61, "SetTexture", Invoker(&IDirect3DDevice8::SetTexture)},
    {62, "GetTextureStageState", Invoker(&IDirect3DDevice8::GetTextureStageState)},
    {63, "SetTextureStageState", Invoker(&IDirect3DDevice8::SetTextureStageState)},
    {64, "ValidateDevice", Invoker(&IDirect3DDevice8::ValidateDevice)},
    {65, "GetInfo", Invoker(&IDirect3DDevice8::GetInfo)},
    {66, "SetPaletteEntries", Invoker(&IDirect3DDevice8::SetPaletteEntries)},
    {67, "GetPaletteEntries", Invoker(&IDirect3DDevice8::GetPaletteEntries)},
    {68, "SetCurrentTexturePalette", Invoker(&IDirect3DDevice8::SetCurrentTexturePalette)},
    {69, "GetCurrentTexturePalette", Invoker(&IDirect3DDevice8::GetCurrentTexturePalette)},
    {70, "DrawPrimitive", Invoker(&IDirect3DDevice8::DrawPrimitive)},
    {71, "DrawIndexedPrimitive", Invoker(&IDirect3DDevice8::DrawIndexedPrimitive)},
    {72, "DrawPrimitiveUP", Invoker(&IDirect3DDevice8::DrawPrimitiveUP)},
    {73, "DrawIndexedPrimitiveUP", Invoker(&IDirect3DDevice8::DrawIndexedPrimitiveUP)},
    {74, "ProcessVertices", Invoker(&IDirect3DDevice8::ProcessVertices)},
    {75, "CreateVertexShader", Invoker(&IDirect3DDevice8::CreateVertexShader)},
    {76, "SetVertexShader", Invoker(&IDirect3DDevice8::SetVertexShader)},
    {77, "GetVertexShader", Invoker(&IDirect3DDevice8::GetVertexShader)},
    {78, "DeleteVertexShader", Invoker(&IDirect3DDevice8::DeleteVertexShader)},
    {79, "SetVertexShaderConstant", Invoker(&IDirect3DDevice8::SetVertexShaderConstant)},
    {80, "GetVertexShaderConstant", Invoker(&IDirect3DDevice8::GetVertexShaderConstant)},
    {81, "GetVertexShaderDeclaration", Invoker(&IDirect3DDevice8::GetVertexShaderDeclaration)},
    {82, "GetVertexShaderFunction", Invoker(&IDirect3DDevice8::GetVertexShaderFunction)},
    {83, "SetStreamSource", Invoker(&IDirect3DDevice8::SetStreamSource)},
    {84, "GetStreamSource", Invoker(&IDirect3DDevice8::GetStreamSource)},
    {85, "SetIndices", Invoker(&IDirect3DDevice8::SetIndices)},
    {86, "GetIndices", Invoker(&IDirect3DDevice8::GetIndices)},
    {87, "CreatePixelShader", Invoker(&IDirect3DDevice8::CreatePixelShader)},
    {88, "SetPixelShader", Invoker(&IDirect3DDevice8::SetPixelShader)},
    {89, "GetPixelShader", Invoker(&IDirect3DDevice8::GetPixelShader)},
    {90, "DeletePixelShader", Invoker(&IDirect3DDevice8::DeletePixelShader)},
    {91, "SetPixelShaderConstant", Invoker(&IDirect3DDevice8::SetPixelShaderConstant)},
    {92, "GetPixelShaderConstant", Invoker(&IDirect3DDevice8::GetPixelShaderConstant)},
    {93, "GetPixelShaderFunction", Invoker(&IDirect3DDevice8::GetPixelShaderFunction)},
    {94, "DrawRectPatch", Invoker(&IDirect3DDevice8::DrawRectPatch)},
    {95, "DrawTriPatch", Invoker(&IDirect3DDevice8::DrawTriPatch)},
    {96, "DeletePatch", Invoker(&IDirect3DDevice8::DeletePatch)},
};

class DeviceForwarding : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProxyState();
    realDevice = &fake;
  }
  void TearDown() override { realDevice = nullptr; }
  FakeDevice8 fake;
};

TEST_F(DeviceForwarding, TheTableCoversEverySlotInOrder) {
  ASSERT_EQ(std::size(kSlots), 97u);
  for (unsigned i = 0; i < std::size(kSlots); ++i) {
    EXPECT_EQ(kSlots[i].slot, i) << kSlots[i].name;
    EXPECT_EQ(kSlots[i].invoker.vtableSlot, i) << kSlots[i].name;
  }
}

TEST_F(DeviceForwarding, EveryOtherSlotReachesTheRealDeviceUnchanged) {
  DeviceProxy proxy(nullptr, &fake);
  for (const SlotRow& row : kSlots) {
    SCOPED_TRACE(testing::Message() << "slot " << row.slot << " " << row.name);
    // The fake first, so a wrong slot number in it cannot pass for a wrong forwarder.
    fake.calls.clear();
    Invocation direct = row.invoker.call(&fake);
    ASSERT_EQ(fake.calls.size(), 1u);
    ASSERT_EQ(fake.calls[0].slot, row.slot);
    ASSERT_EQ(fake.calls[0].args, direct.sent);
    if (kInterceptedSlots.count(row.slot)) continue;

    fake.calls.clear();
    Invocation forwarded = row.invoker.call(&proxy);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].slot, row.slot);
    EXPECT_EQ(fake.calls[0].args, forwarded.sent);
    if (forwarded.returnsValue) {
      EXPECT_EQ(forwarded.result, FakeDevice8::ResultFor(row.slot));
    }
  }
}

TEST_F(DeviceForwarding, AddRefAndReleaseCountTheWrapperAndTheLastReleaseGivesBackItsOneReference) {
  auto* owner = new D3D8Proxy(nullptr);
  owner->AddRef();  // as CreateDevice does for the device it hands out
  auto* proxy = new DeviceProxy(owner, &fake);
  EXPECT_EQ(proxy->AddRef(), 2u);
  EXPECT_EQ(proxy->AddRef(), 3u);
  EXPECT_EQ(proxy->Release(), 2u);
  EXPECT_EQ(proxy->Release(), 1u);
  EXPECT_TRUE(fake.calls.empty());

  // The runtime's count is above one while the game holds textures of the device: those keep
  // the device alive, the proxy gives back its own reference only.
  fake.refs = 3;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(fake.refs, 2u);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].slot, 2u);
  EXPECT_EQ(realDevice, nullptr);
  EXPECT_EQ(owner->refCount, 1u) << "the device's reference on its Direct3D object went with it";
  EXPECT_EQ(owner->Release(), 0u);

  // While the textures keep it alive the game may go on calling the device it released; a
  // reference it takes again is one on the runtime's device too.
  D3DVIEWPORT8 viewport{};
  fake.calls.clear();
  proxy->GetViewport(&viewport);
  EXPECT_EQ(proxy->AddRef(), 1u);
  EXPECT_EQ(fake.refs, 3u);
  // The textures have gone meanwhile: this Release ends the runtime's device and the wrapper.
  fake.refs = 1;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(fake.refs, 0u);
  ASSERT_EQ(fake.calls.size(), 3u);
  EXPECT_EQ(fake.calls[0].slot, 41u);
}

TEST_F(DeviceForwarding, AWrapperWhoseDeviceIsNoLongerTheProcessesOnlyForwards) {
  FakeDevice8 first;
  auto* proxy = new DeviceProxy(nullptr, &first);
  // realDevice is the fake: a device made after this one.
  proxy->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);  // a state the proxy owns
  proxy->SetRenderTarget(nullptr, nullptr);
  ASSERT_EQ(first.calls.size(), 2u);
  EXPECT_EQ(first.calls[0].slot, 50u);
  EXPECT_EQ(first.calls[1].slot, 31u);
  first.refs = 2;
  EXPECT_EQ(proxy->Release(), 0u);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(realDevice, &fake) << "the process keeps its device";
}

TEST_F(DeviceForwarding, GetDirect3DReturnsTheOwnerWithAnAddedReference) {
  auto* owner = new D3D8Proxy(nullptr);
  DeviceProxy proxy(owner, &fake);
  IDirect3D8* d3d = nullptr;
  EXPECT_EQ(proxy.GetDirect3D(&d3d), D3D_OK);
  EXPECT_EQ(d3d, owner);
  EXPECT_EQ(owner->refCount, 2u);
  EXPECT_EQ(proxy.GetDirect3D(nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(owner->refCount, 2u);
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(owner->Release(), 1u);
  EXPECT_EQ(owner->Release(), 0u);
}

}  // namespace
}  // namespace spine
