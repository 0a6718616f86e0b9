/*
 * Lets a class that wraps an input device declare or forward the whole interface from one list, so
 * that only the methods with behavior of their own need separate code. It contains a single macro
 * that applies a caller's X to each entry, from the IUnknown methods at slots 0 to 2 up to slot
 * 31. Slots 9 and 10, GetDeviceState and GetDeviceData, are the two reads that RemapDeviceProxy
 * changes on their way to the game. The DirectInput types have to be declared before the list is
 * expanded, not before this header is included, because a macro body is not checked until it is
 * used.
 */
#pragma once
// The 32 methods of IDirectInputDevice8A in slot order, as device8_methods.h lists the
// Direct3D device's: X(slot, result, name, (parameters), (arguments)). The includer brings
// the DirectInput declarations (input/dinput_api.h).
#include "interfaces/method_lists.h"

// Types that exist in an ANSI and a wide form are named with their A suffix, so the signatures
// stay those of the A interface even when UNICODE is defined. No entry carries DV_D8, as no
// Direct3D type occurs here. AddRef and Release return ULONG and all the others HRESULT. An X that
// treats some methods differently has to tell them apart by slot or name, since every entry is
// expanded alike; under DV_DECLARE_METHOD the slot and the arguments are dropped, and the override
// keyword makes the compiler reject an entry whose signature differs from the interface's.
#define DV_INPUT_DEVICE8_METHODS(X) \
  X(0, HRESULT, QueryInterface, (REFIID riid, void** object), (riid, object)) \
  X(1, ULONG, AddRef, (), ()) \
  X(2, ULONG, Release, (), ()) \
  X(3, HRESULT, GetCapabilities, (LPDIDEVCAPS caps), (caps)) \
  X(4, HRESULT, EnumObjects, (LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags), (callback, ref, flags)) \
  X(5, HRESULT, GetProperty, (REFGUID prop, LPDIPROPHEADER header), (prop, header)) \
  X(6, HRESULT, SetProperty, (REFGUID prop, LPCDIPROPHEADER header), (prop, header)) \
  X(7, HRESULT, Acquire, (), ()) \
  X(8, HRESULT, Unacquire, (), ()) \
  X(9, HRESULT, GetDeviceState, (DWORD size, LPVOID data), (size, data)) \
  X(10, HRESULT, GetDeviceData, (DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut, DWORD flags), (recordSize, records, inOut, flags)) \
  X(11, HRESULT, SetDataFormat, (LPCDIDATAFORMAT format), (format)) \
  X(12, HRESULT, SetEventNotification, (HANDLE event), (event)) \
  X(13, HRESULT, SetCooperativeLevel, (HWND window, DWORD flags), (window, flags)) \
  X(14, HRESULT, GetObjectInfo, (LPDIDEVICEOBJECTINSTANCEA info, DWORD object, DWORD how), (info, object, how)) \
  X(15, HRESULT, GetDeviceInfo, (LPDIDEVICEINSTANCEA info), (info)) \
  X(16, HRESULT, RunControlPanel, (HWND owner, DWORD flags), (owner, flags)) \
  X(17, HRESULT, Initialize, (HINSTANCE instance, DWORD version, REFGUID guid), (instance, version, guid)) \
  X(18, HRESULT, CreateEffect, (REFGUID guid, LPCDIEFFECT effect, LPDIRECTINPUTEFFECT* out, LPUNKNOWN outer), (guid, effect, out, outer)) \
  X(19, HRESULT, EnumEffects, (LPDIENUMEFFECTSCALLBACKA callback, LPVOID ref, DWORD type), (callback, ref, type)) \
  X(20, HRESULT, GetEffectInfo, (LPDIEFFECTINFOA info, REFGUID guid), (info, guid)) \
  X(21, HRESULT, GetForceFeedbackState, (LPDWORD out), (out)) \
  X(22, HRESULT, SendForceFeedbackCommand, (DWORD flags), (flags)) \
  X(23, HRESULT, EnumCreatedEffectObjects, (LPDIENUMCREATEDEFFECTOBJECTSCALLBACK callback, LPVOID ref, DWORD flags), (callback, ref, flags)) \
  X(24, HRESULT, Escape, (LPDIEFFESCAPE escape), (escape)) \
  X(25, HRESULT, Poll, (), ()) \
  X(26, HRESULT, SendDeviceData, (DWORD recordSize, LPCDIDEVICEOBJECTDATA records, LPDWORD inOut, DWORD flags), (recordSize, records, inOut, flags)) \
  X(27, HRESULT, EnumEffectsInFile, (LPCSTR file, LPDIENUMEFFECTSINFILECALLBACK callback, LPVOID ref, DWORD flags), (file, callback, ref, flags)) \
  X(28, HRESULT, WriteEffectToFile, (LPCSTR file, DWORD count, LPDIFILEEFFECT effects, DWORD flags), (file, count, effects, flags)) \
  X(29, HRESULT, BuildActionMap, (LPDIACTIONFORMATA format, LPCSTR user, DWORD flags), (format, user, flags)) \
  X(30, HRESULT, SetActionMap, (LPDIACTIONFORMATA format, LPCSTR user, DWORD flags), (format, user, flags)) \
  X(31, HRESULT, GetImageInfo, (LPDIDEVICEIMAGEINFOHEADERA header), (header))

