#include "sound/silent_objects.h"

Silent3DBuffer silent3DBuffer;
Silent3DListener silent3DListener;

namespace {

// COM expects the out pointer to be cleared on failure, which also helps callers that look at the
// pointer and not at the result.
HRESULT NoInterface(void** out) {
  if (out) *out = nullptr;
  return E_NOINTERFACE;
}

// A null pointer is skipped and still reported as success. T is deduced from both arguments, so
// calls with a literal such as 0 name the type: an int beside a DWORD pointer would not compile.
template <typename T>
HRESULT Write(T* out, T value) {
  if (out) *out = value;
  return DS_OK;
}

const D3DVECTOR kZero = {0.0f, 0.0f, 0.0f};

}  // namespace

HRESULT Silent3DBuffer::QueryInterface(REFIID, void** out) { return NoInterface(out); }
// The count is constant because the object is static; extra or missing calls change nothing.
ULONG Silent3DBuffer::AddRef() { return 1; }
// Returns 0 as if the last reference had gone, yet nothing is destroyed and the pointer stays
// valid.
ULONG Silent3DBuffer::Release() { return 0; }
HRESULT Silent3DBuffer::GetAllParameters(LPDS3DBUFFER parameters) {
  if (parameters) {
    parameters->dwSize = 4;
    parameters->flMaxDistance = 1.0f;
  }
  return DS_OK;
}
HRESULT Silent3DBuffer::GetConeAngles(LPDWORD inside, LPDWORD) { return Write<DWORD>(inside, 0); }
HRESULT Silent3DBuffer::GetConeOrientation(LPD3DVECTOR orientation) { return Write(orientation, kZero); }
// DirectSound volumes are attenuations, so 0 means full volume.
HRESULT Silent3DBuffer::GetConeOutsideVolume(LPLONG volume) { return Write<LONG>(volume, 0); }
HRESULT Silent3DBuffer::GetMaxDistance(LPD3DVALUE distance) { return Write<D3DVALUE>(distance, 1.0f); }
HRESULT Silent3DBuffer::GetMinDistance(LPD3DVALUE distance) { return Write<D3DVALUE>(distance, 0.0f); }
// 0 is DS3DMODE_NORMAL.
HRESULT Silent3DBuffer::GetMode(LPDWORD mode) { return Write<DWORD>(mode, 0); }
HRESULT Silent3DBuffer::GetPosition(LPD3DVECTOR position) { return Write(position, kZero); }
HRESULT Silent3DBuffer::GetVelocity(LPD3DVECTOR velocity) { return Write(velocity, kZero); }
// The setters from here on ignore the apply flag as well as the values: after SetPosition with 5,
// 0, 0, GetPosition still gives 0, 0, 0.
HRESULT Silent3DBuffer::SetAllParameters(LPCDS3DBUFFER, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetConeAngles(DWORD, DWORD, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetConeOrientation(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetConeOutsideVolume(LONG, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetMaxDistance(D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetMinDistance(D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetMode(DWORD, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetPosition(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DBuffer::SetVelocity(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }

HRESULT Silent3DListener::QueryInterface(REFIID, void** out) { return NoInterface(out); }
// Same rule as for the buffer: a static object with a constant count.
ULONG Silent3DListener::AddRef() { return 1; }
ULONG Silent3DListener::Release() { return 0; }
HRESULT Silent3DListener::GetAllParameters(LPDS3DLISTENER parameters) {
  if (parameters) {
    parameters->dwSize = 4;
    parameters->vOrientTop.z = 1.0f;
  }
  return DS_OK;
}
HRESULT Silent3DListener::GetDistanceFactor(LPD3DVALUE) { return DS_OK; }
HRESULT Silent3DListener::GetDopplerFactor(LPD3DVALUE) { return DS_OK; }
// The two vectors are written independently, so a null front does not keep top from being filled.
HRESULT Silent3DListener::GetOrientation(LPD3DVECTOR front, LPD3DVECTOR top) {
  Write(front, kZero);
  return Write(top, D3DVECTOR{0.0f, 0.0f, 1.0f});
}
HRESULT Silent3DListener::GetPosition(LPD3DVECTOR position) { return Write(position, kZero); }
HRESULT Silent3DListener::GetRolloffFactor(LPD3DVALUE) { return DS_OK; }
HRESULT Silent3DListener::GetVelocity(LPD3DVECTOR velocity) { return Write(velocity, kZero); }
HRESULT Silent3DListener::SetAllParameters(LPCDS3DLISTENER, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetDistanceFactor(D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetDopplerFactor(D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetOrientation(D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetPosition(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetRolloffFactor(D3DVALUE, DWORD) { return DS_OK; }
HRESULT Silent3DListener::SetVelocity(D3DVALUE, D3DVALUE, D3DVALUE, DWORD) { return DS_OK; }
// Nothing is ever deferred, as the setters store no values, so there is nothing to apply.
HRESULT Silent3DListener::CommitDeferredSettings() { return DS_OK; }
