/*
 * Answers Direct3D 8 adapter queries by putting them to a Direct3D 9 object and reshaping what
 * comes back. The device checks pass straight through, their enum arguments cast by number without
 * translation. The mode calls pin one format, the adapter identifier is copied field by field, and
 * the capabilities come from d3d8Caps without a call to the real object. The wrapper holds a
 * single reference on the real object, however high the game drives the wrapper's own count.
 */
#include "d3d9/direct3d8_on_9.h"

#include <cstring>

#include "d3d9/d3d9_state.h"

HRESULT STDMETHODCALLTYPE Direct3D8On9::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  // IUnknown must give this wrapper and not the real object, or the game's later AddRef and
  // Release through that pointer would act on the wrong count.
  if (riid == IID_IUnknown || riid == d3d8::IID_IDirect3D8) {
    AddRef();
    *out = static_cast<d3d8::IDirect3D8*>(this);
    return S_OK;
  }
  return real->QueryInterface(riid, out);
}
ULONG STDMETHODCALLTYPE Direct3D8On9::AddRef() { return ++refCount; }
ULONG STDMETHODCALLTYPE Direct3D8On9::Release() {
  // The count starts at 1 for the creator, so one AddRef and two Releases go 2, 1, 0. The real
  // object is let go only at 0, and before the delete, because `real` is a member.
  if (--refCount != 0) return refCount;
  real->Release();
  delete this;
  return 0;
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::RegisterSoftwareDevice(void* initialize) {
  return real->RegisterSoftwareDevice(initialize);
}
UINT STDMETHODCALLTYPE Direct3D8On9::GetAdapterCount() { return real->GetAdapterCount(); }

HRESULT STDMETHODCALLTYPE Direct3D8On9::GetAdapterIdentifier(UINT adapter, DWORD, d3d8::D3DADAPTER_IDENTIFIER8* id) {
  if (!id) return D3DERR_INVALIDCALL;
  D3DADAPTER_IDENTIFIER9 id9{};
  // The caller's flags are dropped, not forwarded: the WHQL bit has opposite meanings in the two
  // versions.
  HRESULT hr = real->GetAdapterIdentifier(adapter, 0, &id9);
  if (FAILED(hr)) return hr;
  // The Direct3D 9 structure has a DeviceName between Description and DriverVersion, so one copy
  // of the whole structure would misplace the later fields. The sizes come from the destination,
  // which keeps each copy inside the game's structure.
  std::memcpy(id->Driver, id9.Driver, sizeof(id->Driver));
  std::memcpy(id->Description, id9.Description, sizeof(id->Description));
  id->DriverVersion = id9.DriverVersion;
  id->VendorId = id9.VendorId;
  id->DeviceId = id9.DeviceId;
  id->SubSysId = id9.SubSysId;
  id->Revision = id9.Revision;
  id->DeviceIdentifier = id9.DeviceIdentifier;
  id->WHQLLevel = id9.WHQLLevel;
  return hr;
}

// The game only ever sees 32-bit desktop modes.
UINT STDMETHODCALLTYPE Direct3D8On9::GetAdapterModeCount(UINT adapter) {
  // Direct3D 9 lists modes per format. EnumAdapterModes must name the same format, since an index
  // below this count refers to that list.
  return real->GetAdapterModeCount(adapter, D3DFMT_X8R8G8B8);
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::EnumAdapterModes(UINT adapter, UINT mode, d3d8::D3DDISPLAYMODE* out) {
  // The cast works because both versions lay out a display mode alike: width, height, refresh
  // rate, format.
  return real->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, mode, reinterpret_cast<D3DDISPLAYMODE*>(out));
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::GetAdapterDisplayMode(UINT adapter, d3d8::D3DDISPLAYMODE* out) {
  HRESULT hr = real->GetAdapterDisplayMode(adapter, reinterpret_cast<D3DDISPLAYMODE*>(out));
  // Keeps the reported desktop in step with the listed modes: a 16-bit desktop is still shown as
  // X8R8G8B8.
  if (out) out->Format = d3d8::D3DFMT_X8R8G8B8;
  return hr;
}

HRESULT STDMETHODCALLTYPE Direct3D8On9::CheckDeviceType(UINT adapter, d3d8::D3DDEVTYPE type,
                                                        d3d8::D3DFORMAT displayFormat,
                                                        d3d8::D3DFORMAT backBufferFormat, WINBOOL windowed) {
  return real->CheckDeviceType(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(displayFormat),
                               static_cast<D3DFORMAT>(backBufferFormat), windowed);
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::CheckDeviceFormat(UINT adapter, d3d8::D3DDEVTYPE type,
                                                          d3d8::D3DFORMAT adapterFormat, DWORD usage,
                                                          d3d8::D3DRESOURCETYPE resourceType,
                                                          d3d8::D3DFORMAT checkFormat) {
  return real->CheckDeviceFormat(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(adapterFormat), usage,
                                 static_cast<D3DRESOURCETYPE>(resourceType), static_cast<D3DFORMAT>(checkFormat));
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::CheckDeviceMultiSampleType(UINT adapter, d3d8::D3DDEVTYPE type,
                                                                   d3d8::D3DFORMAT format, WINBOOL windowed,
                                                                   d3d8::D3DMULTISAMPLE_TYPE samples) {
  // Direct3D 8 has no quality levels, so the extra output is passed as null.
  return real->CheckDeviceMultiSampleType(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(format),
                                          windowed, static_cast<D3DMULTISAMPLE_TYPE>(samples), nullptr);
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::CheckDepthStencilMatch(UINT adapter, d3d8::D3DDEVTYPE type,
                                                               d3d8::D3DFORMAT adapterFormat,
                                                               d3d8::D3DFORMAT targetFormat,
                                                               d3d8::D3DFORMAT depthFormat) {
  return real->CheckDepthStencilMatch(adapter, static_cast<D3DDEVTYPE>(type), static_cast<D3DFORMAT>(adapterFormat),
                                      static_cast<D3DFORMAT>(targetFormat), static_cast<D3DFORMAT>(depthFormat));
}
HRESULT STDMETHODCALLTYPE Direct3D8On9::GetDeviceCaps(UINT, d3d8::D3DDEVTYPE, d3d8::D3DCAPS8* caps) {
  // No runtime call follows that could reject a null pointer, so it is refused here. Adapter and
  // device type are ignored: the answer is the same for each.
  if (!caps) return D3DERR_INVALIDCALL;
  *caps = d3d8Caps;
  return D3D_OK;
}
HMONITOR STDMETHODCALLTYPE Direct3D8On9::GetAdapterMonitor(UINT adapter) { return real->GetAdapterMonitor(adapter); }
