#include "input/forwarding_device.h"

HRESULT ForwardingDevice::QueryInterface(REFIID riid, void** out) { return inner->QueryInterface(riid, out); }
ULONG ForwardingDevice::AddRef() { return inner->AddRef(); }
ULONG ForwardingDevice::Release() { return inner->Release(); }
HRESULT ForwardingDevice::GetCapabilities(LPDIDEVCAPS caps) { return inner->GetCapabilities(caps); }
HRESULT ForwardingDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, LPVOID ref, DWORD flags) { return inner->EnumObjects(callback, ref, flags); }
HRESULT ForwardingDevice::GetProperty(REFGUID prop, LPDIPROPHEADER header) { return inner->GetProperty(prop, header); }
HRESULT ForwardingDevice::SetProperty(REFGUID prop, LPCDIPROPHEADER header) { return inner->SetProperty(prop, header); }
HRESULT ForwardingDevice::Acquire() { return inner->Acquire(); }
HRESULT ForwardingDevice::Unacquire() { return inner->Unacquire(); }
HRESULT ForwardingDevice::GetDeviceState(DWORD size, LPVOID data) { return inner->GetDeviceState(size, data); }
HRESULT ForwardingDevice::GetDeviceData(DWORD recordSize, LPDIDEVICEOBJECTDATA records, LPDWORD inOut, DWORD flags) { return inner->GetDeviceData(recordSize, records, inOut, flags); }
HRESULT ForwardingDevice::SetDataFormat(LPCDIDATAFORMAT format) { return inner->SetDataFormat(format); }
HRESULT ForwardingDevice::SetEventNotification(HANDLE event) { return inner->SetEventNotification(event); }
HRESULT ForwardingDevice::SetCooperativeLevel(HWND window, DWORD flags) { return inner->SetCooperativeLevel(window, flags); }
HRESULT ForwardingDevice::GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA info, DWORD object, DWORD how) { return inner->GetObjectInfo(info, object, how); }
HRESULT ForwardingDevice::GetDeviceInfo(LPDIDEVICEINSTANCEA info) { return inner->GetDeviceInfo(info); }
HRESULT ForwardingDevice::RunControlPanel(HWND owner, DWORD flags) { return inner->RunControlPanel(owner, flags); }
HRESULT ForwardingDevice::Initialize(HINSTANCE instance, DWORD version, REFGUID guid) { return inner->Initialize(instance, version, guid); }
HRESULT ForwardingDevice::CreateEffect(REFGUID guid, LPCDIEFFECT effect, LPDIRECTINPUTEFFECT* out, LPUNKNOWN outer) { return inner->CreateEffect(guid, effect, out, outer); }
HRESULT ForwardingDevice::EnumEffects(LPDIENUMEFFECTSCALLBACKA callback, LPVOID ref, DWORD type) { return inner->EnumEffects(callback, ref, type); }
HRESULT ForwardingDevice::GetEffectInfo(LPDIEFFECTINFOA info, REFGUID guid) { return inner->GetEffectInfo(info, guid); }
HRESULT ForwardingDevice::GetForceFeedbackState(LPDWORD out) { return inner->GetForceFeedbackState(out); }
HRESULT ForwardingDevice::SendForceFeedbackCommand(DWORD flags) { return inner->SendForceFeedbackCommand(flags); }
HRESULT ForwardingDevice::EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK callback, LPVOID ref, DWORD flags) { return inner->EnumCreatedEffectObjects(callback, ref, flags); }
HRESULT ForwardingDevice::Escape(LPDIEFFESCAPE escape) { return inner->Escape(escape); }
HRESULT ForwardingDevice::Poll() { return inner->Poll(); }
HRESULT ForwardingDevice::SendDeviceData(DWORD recordSize, LPCDIDEVICEOBJECTDATA records, LPDWORD inOut, DWORD flags) { return inner->SendDeviceData(recordSize, records, inOut, flags); }
HRESULT ForwardingDevice::EnumEffectsInFile(LPCSTR file, LPDIENUMEFFECTSINFILECALLBACK callback, LPVOID ref, DWORD flags) { return inner->EnumEffectsInFile(file, callback, ref, flags); }
HRESULT ForwardingDevice::WriteEffectToFile(LPCSTR file, DWORD count, LPDIFILEEFFECT effects, DWORD flags) { return inner->WriteEffectToFile(file, count, effects, flags); }
HRESULT ForwardingDevice::BuildActionMap(LPDIACTIONFORMATA format, LPCSTR user, DWORD flags) { return inner->BuildActionMap(format, user, flags); }
HRESULT ForwardingDevice::SetActionMap(LPDIACTIONFORMATA format, LPCSTR user, DWORD flags) { return inner->SetActionMap(format, user, flags); }
HRESULT ForwardingDevice::GetImageInfo(LPDIDEVICEIMAGEINFOHEADERA header) { return inner->GetImageInfo(header); }
