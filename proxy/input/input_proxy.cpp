/*
 * Answers the game's DirectInput calls, passing them to the real object except when a system
 * keyboard or mouse is created. CreateDevice then builds a chain from the inside out: device,
 * gestures if enabled, input proxy, and remapping for a keyboard with a remap table. A read enters
 * at the outermost layer, so gestures work on raw device state before injected input is added. The
 * settings must be loaded before this, as gestureSupport is read only when a device is created.
 */
#include "input/input_proxy.h"

#include <new>

#include "input/input_device_proxy.h"
#include "input/input_settings.h"
#include "input/remap_table.h"

HRESULT InputProxy::QueryInterface(REFIID riid, void** out) { return inner->QueryInterface(riid, out); }
// The reference count is the real object's alone; the proxy keeps none.
ULONG InputProxy::AddRef() { return inner->AddRef(); }
ULONG InputProxy::Release() { return inner->Release(); }
HRESULT InputProxy::EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref, DWORD flags) { return inner->EnumDevices(type, callback, ref, flags); }
HRESULT InputProxy::GetDeviceStatus(REFGUID instance) { return inner->GetDeviceStatus(instance); }
HRESULT InputProxy::RunControlPanel(HWND owner, DWORD flags) { return inner->RunControlPanel(owner, flags); }
HRESULT InputProxy::Initialize(HINSTANCE instance, DWORD version) { return inner->Initialize(instance, version); }
HRESULT InputProxy::FindDevice(REFGUID guid, LPCSTR name, LPGUID instance) { return inner->FindDevice(guid, name, instance); }
HRESULT InputProxy::EnumDevicesBySemantics(LPCSTR user, LPDIACTIONFORMATA format, LPDIENUMDEVICESBYSEMANTICSCBA callback, LPVOID ref, DWORD flags) { return inner->EnumDevicesBySemantics(user, format, callback, ref, flags); }
HRESULT InputProxy::ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK callback, LPDICONFIGUREDEVICESPARAMSA params, DWORD flags, LPVOID ref) { return inner->ConfigureDevices(callback, params, flags, ref); }

HRESULT InputProxy::CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* out, LPUNKNOWN outer) {
  bool keyboard = IsEqualGUID(guid, kGuidSysKeyboard), mouse = IsEqualGUID(guid, kGuidSysMouse);
  // A null out is left to the real object to answer, because the path below writes through it.
  if ((!keyboard && !mouse) || !out) return inner->CreateDevice(guid, out, outer);

  IDirectInputDevice8A* device = nullptr;
  HRESULT hr = inner->CreateDevice(guid, &device, outer);
  if (FAILED(hr)) return hr;

  DeviceKind kind = keyboard ? DeviceKind::kKeyboard : DeviceKind::kMouse;
  IDirectInputDevice8A* chain = device;
  if (inputSettings.gestureSupport) chain = new (std::nothrow) GestureDeviceProxy(device, kind);
  if (chain) chain = new (std::nothrow) InputDeviceProxy(chain, kind);
  // The table is loaded only when a keyboard is created; a mouse never gets this layer.
  if (chain && keyboard && LoadRemapTable()) chain = new (std::nothrow) RemapDeviceProxy(chain);
  *out = chain;
  return DI_OK;
}
