#pragma once
// The game's DirectInput object: hands out wrapped keyboard and mouse devices, forwards
// everything else. Never freed: Release only forwards.
#include "input/dinput_api.h"

struct InputProxy : IDirectInput8A {
  explicit InputProxy(IDirectInput8A* wrapped) : inner(wrapped) {}
  // Stored without AddRef, so the game's AddRef and Release on the proxy act directly on this
  // object's count. Once the last reference is released the pointer is dead, and no method may be
  // called on the proxy again.
  IDirectInput8A* inner;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID guid, LPDIRECTINPUTDEVICE8A* out, LPUNKNOWN outer) override;
  HRESULT STDMETHODCALLTYPE EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA callback, LPVOID ref,
                                        DWORD flags) override;
  HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID instance) override;
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND owner, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE instance, DWORD version) override;
  HRESULT STDMETHODCALLTYPE FindDevice(REFGUID guid, LPCSTR name, LPGUID instance) override;
  HRESULT STDMETHODCALLTYPE EnumDevicesBySemantics(LPCSTR user, LPDIACTIONFORMATA format,
                                                   LPDIENUMDEVICESBYSEMANTICSCBA callback, LPVOID ref,
                                                   DWORD flags) override;
  HRESULT STDMETHODCALLTYPE ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK callback,
                                             LPDICONFIGUREDEVICESPARAMSA params, DWORD flags, LPVOID ref) override;
};
