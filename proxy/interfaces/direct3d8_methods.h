/*
 * Gives the interface that creates devices the same treatment as the device itself: one macro that
 * hands every method to a caller's X, which turns the entries into declarations or bodies. The
 * slots run from 0 to 15 without a gap, the first three being those of IUnknown. The last entry,
 * CreateDevice, is where the two lists meet, since it hands out the IDirect3DDevice8 whose methods
 * the device list holds.
 */
#pragma once
// The 16 methods of IDirect3D8 in slot order, as device8_methods.h lists the device's:
// X(slot, result, name, (parameters), (arguments)).
#include "interfaces/method_lists.h"

// The result types differ: besides HRESULT there are ULONG, UINT and, at slot 14, HMONITOR, so an
// X that makes bodies should use its result parameter and not assume an HRESULT. Methods without
// parameters still pass () twice, which lets the same expansion serve them: GetAdapterCount
// becomes GetAdapterCount() both as declaration and as call. The names in the arguments must match
// those in the parameters and keep their order, or a forwarding body fails to compile or passes
// values to the wrong places.
#define DV_DIRECT3D8_METHODS(X) \
  X(0, HRESULT, QueryInterface, (REFIID riid, void** object), (riid, object)) \
  X(1, ULONG, AddRef, (), ()) \
  X(2, ULONG, Release, (), ()) \
  X(3, HRESULT, RegisterSoftwareDevice, (void* initializeFunction), (initializeFunction)) \
  X(4, UINT, GetAdapterCount, (), ()) \
  X(5, HRESULT, GetAdapterIdentifier, (UINT adapter, DWORD flags, DV_D8 D3DADAPTER_IDENTIFIER8* identifier), (adapter, flags, identifier)) \
  X(6, UINT, GetAdapterModeCount, (UINT adapter), (adapter)) \
  X(7, HRESULT, EnumAdapterModes, (UINT adapter, UINT index, DV_D8 D3DDISPLAYMODE* mode), (adapter, index, mode)) \
  X(8, HRESULT, GetAdapterDisplayMode, (UINT adapter, DV_D8 D3DDISPLAYMODE* mode), (adapter, mode)) \
  X(9, HRESULT, CheckDeviceType, (UINT adapter, DV_D8 D3DDEVTYPE checkType, DV_D8 D3DFORMAT displayFormat, DV_D8 D3DFORMAT backBufferFormat, WINBOOL windowed), (adapter, checkType, displayFormat, backBufferFormat, windowed)) \
  X(10, HRESULT, CheckDeviceFormat, (UINT adapter, DV_D8 D3DDEVTYPE deviceType, DV_D8 D3DFORMAT adapterFormat, DWORD usage, DV_D8 D3DRESOURCETYPE resourceType, DV_D8 D3DFORMAT checkFormat), (adapter, deviceType, adapterFormat, usage, resourceType, checkFormat)) \
  X(11, HRESULT, CheckDeviceMultiSampleType, (UINT adapter, DV_D8 D3DDEVTYPE deviceType, DV_D8 D3DFORMAT surfaceFormat, WINBOOL windowed, DV_D8 D3DMULTISAMPLE_TYPE multiSampleType), (adapter, deviceType, surfaceFormat, windowed, multiSampleType)) \
  X(12, HRESULT, CheckDepthStencilMatch, (UINT adapter, DV_D8 D3DDEVTYPE deviceType, DV_D8 D3DFORMAT adapterFormat, DV_D8 D3DFORMAT renderTargetFormat, DV_D8 D3DFORMAT depthStencilFormat), (adapter, deviceType, adapterFormat, renderTargetFormat, depthStencilFormat)) \
  X(13, HRESULT, GetDeviceCaps, (UINT adapter, DV_D8 D3DDEVTYPE deviceType, DV_D8 D3DCAPS8* caps), (adapter, deviceType, caps)) \
  X(14, HMONITOR, GetAdapterMonitor, (UINT adapter), (adapter)) \
  X(15, HRESULT, CreateDevice, (UINT adapter, DV_D8 D3DDEVTYPE deviceType, HWND focusWindow, DWORD behaviorFlags, DV_D8 D3DPRESENT_PARAMETERS* presentationParameters, DV_D8 IDirect3DDevice8** device), (adapter, deviceType, focusWindow, behaviorFlags, presentationParameters, device))

