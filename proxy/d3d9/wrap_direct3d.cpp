// The Direct3D 9 back-end's entry: the game is shown the capabilities of the real Direct3D 8
// runtime, then gets the Direct3D 8 interface on a Direct3D 9 object.
#include <new>

#include "core/back_end.h"
#include "core/core_messages.h"
#include "d3d9/d3d9_state.h"
#include "d3d9/direct3d8_on_9.h"

namespace {

typedef IDirect3D9*(WINAPI* Direct3DCreate9Fn)(UINT);
constexpr UINT kDirect3D9SdkVersion = 32;

// The core knows the Direct3D 8 object only by name; this back-end declares it in namespace
// d3d8 (d3d8_interfaces.h). Both are the same interface.
d3d8::IDirect3D8* AsDeclared(::IDirect3D8* object) { return reinterpret_cast<d3d8::IDirect3D8*>(object); }
::IDirect3D8* AsCoreKnowsIt(d3d8::IDirect3D8* object) { return reinterpret_cast<::IDirect3D8*>(object); }

void ProbeDirect3D8Caps(Direct3DCreate8Fn realCreate, UINT sdkVersion) {
  d3d8::IDirect3D8* probe = AsDeclared(realCreate(sdkVersion));
  if (!probe) ShowFatalError(msg::kNoD3D8Caps);
  if (FAILED(probe->GetDeviceCaps(0, d3d8::D3DDEVTYPE_HAL, &d3d8Caps))) {
    probe->Release();
    ShowFatalError(msg::kNoD3D8Caps);
  }
  probe->Release();
  // The system runtime is not needed any more; the entry loaded it once for this call.
  HMODULE system = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(realCreate), &system)) {
    FreeLibrary(system);
  }
}

}  // namespace

IDirect3D8* WrapDirect3D(Direct3DCreate8Fn realCreate, UINT sdkVersion) {
  ProbeDirect3D8Caps(realCreate, sdkVersion);
  // By plain name: a d3d9.dll in the game folder is the player's choice.
  HMODULE d3d9 = LoadLibraryA("d3d9.dll");
  auto create9 = reinterpret_cast<Direct3DCreate9Fn>(d3d9 ? GetProcAddress(d3d9, "Direct3DCreate9") : nullptr);
  if (!create9) return nullptr;
  IDirect3D9* real = create9(kDirect3D9SdkVersion);
  if (!real) return nullptr;
  Direct3D8On9* wrapper = new (std::nothrow) Direct3D8On9(real);
  if (!wrapper) {
    real->Release();
    return nullptr;
  }
  return AsCoreKnowsIt(wrapper);
}
