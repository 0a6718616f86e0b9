/*
 * Declares the silent counterparts of the DirectSound device, buffer, 3D buffer and listener,
 * together with the memory that locked samples go to. A caller starts at one of the two device
 * objects, gets silentSoundBuffer from CreateSoundBuffer, and reaches the 3D objects through that
 * buffer's QueryInterface. None of the types has a data member, so one instance of each can serve
 * any number of callers. The scratch memory is the only thing here that a caller's data changes.
 */
#pragma once
// Sound objects that accept every call and play nothing, for a game run without sound.
// They have no reference count: AddRef returns 1, Release 0, and nothing is ever freed.
#include <windows.h>
#include <dsound.h>

#include "sound/sound_guids.h"

// Bytes in silentScratch, 1024 * 1024, and so the largest region Lock can report. The array is
// static, so raising this adds the same amount to the process whether or not the silent mode is
// chosen.
constexpr DWORD kSilentScratchSize = 1048576;

// The device for callers of the older interface. The order of methods a caller sees comes from
// IDirectSound in dsound.h, not from the order here, so these lines may be moved; a signature that
// stops matching the base is caught by override when compiling.
struct SilentDirectSound : IDirectSound {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // The result is owned by no one: desc and outer are ignored, and out receives the address of a
  // global that must not be deleted.
  HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC desc, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer) override;
  HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS caps) override;
  HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) override;
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT STDMETHODCALLTYPE Compact() override;
  HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD config) override;
  HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD config) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPCGUID device) override;
};

// Repeats the methods of SilentDirectSound because the object itself must be an IDirectSound8;
// deriving from the other class would not make it one. Behaviour written directly in a method, and
// not in a shared helper, has to be changed in both classes to keep them alike.
struct SilentDirectSound8 : IDirectSound8 {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC desc, LPLPDIRECTSOUNDBUFFER out, IUnknown* outer) override;
  HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS caps) override;
  HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) override;
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT STDMETHODCALLTYPE Compact() override;
  HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD config) override;
  HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD config) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPCGUID device) override;
  HRESULT STDMETHODCALLTYPE VerifyCertification(LPDWORD certified) override;
};

// Forgets whatever it is told. After SetVolume(-500) GetVolume still gives 0, and after Play the
// status is 0, neither playing nor looping, so code that waits for a sound to end goes on at once.
// As one instance stands for all sounds, a value stored here would show up in each of them.
struct SilentSoundBuffer : IDirectSoundBuffer {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Fails with E_FAIL and leaves caps untouched, as the object keeps no size or flags to report.
  // GetFormat refuses in the same way.
  HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS caps) override;
  // Both cursors stay at 0 however often Play is called, so code that waits for the position to
  // advance sees no progress.
  HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD play, LPDWORD write) override;
  HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX format, DWORD allocated, LPDWORD written) override;
  HRESULT STDMETHODCALLTYPE GetVolume(LPLONG volume) override;
  HRESULT STDMETHODCALLTYPE GetPan(LPLONG pan) override;
  HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD frequency) override;
  HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTSOUND sound, LPCDSBUFFERDESC desc) override;
  // The size reported may be smaller than the size asked for, so a caller has to write by
  // firstSize and not by its own bytes.
  HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* first, LPDWORD firstSize, LPVOID* second,
                                 LPDWORD secondSize, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Play(DWORD reserved1, DWORD reserved2, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD position) override;
  HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX format) override;
  HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) override;
  HRESULT STDMETHODCALLTYPE SetPan(LONG pan) override;
  HRESULT STDMETHODCALLTYPE SetFrequency(DWORD frequency) override;
  HRESULT STDMETHODCALLTYPE Stop() override;
  // Takes no notice of its arguments and keeps no record of locks, so it need not be paired with
  // Lock.
  HRESULT STDMETHODCALLTYPE Unlock(LPVOID first, DWORD firstSize, LPVOID second, DWORD secondSize) override;
  HRESULT STDMETHODCALLTYPE Restore() override;
};

// Given out by SilentSoundBuffer::QueryInterface for kIIDDirectSound3DBuffer. It is an object of
// its own and not a second base of the sound buffer, and each sound that asks receives the same
// one.
struct Silent3DBuffer : IDirectSound3DBuffer {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DBUFFER parameters) override;
  HRESULT STDMETHODCALLTYPE GetConeAngles(LPDWORD inside, LPDWORD outside) override;
  HRESULT STDMETHODCALLTYPE GetConeOrientation(LPD3DVECTOR orientation) override;
  HRESULT STDMETHODCALLTYPE GetConeOutsideVolume(LPLONG volume) override;
  HRESULT STDMETHODCALLTYPE GetMaxDistance(LPD3DVALUE distance) override;
  HRESULT STDMETHODCALLTYPE GetMinDistance(LPD3DVALUE distance) override;
  HRESULT STDMETHODCALLTYPE GetMode(LPDWORD mode) override;
  HRESULT STDMETHODCALLTYPE GetPosition(LPD3DVECTOR position) override;
  HRESULT STDMETHODCALLTYPE GetVelocity(LPD3DVECTOR velocity) override;
  HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DBUFFER parameters, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetConeAngles(DWORD inside, DWORD outside, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetConeOutsideVolume(LONG volume, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetMaxDistance(D3DVALUE distance, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetMinDistance(D3DVALUE distance, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetMode(DWORD mode, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
};

// DirectSound itself gives a listener only from the primary buffer. Here no buffer is marked as
// primary, so the one silent buffer answers for kIIDDirectSound3DListener too.
struct Silent3DListener : IDirectSound3DListener {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAllParameters(LPDS3DLISTENER parameters) override;
  HRESULT STDMETHODCALLTYPE GetDistanceFactor(LPD3DVALUE factor) override;
  HRESULT STDMETHODCALLTYPE GetDopplerFactor(LPD3DVALUE factor) override;
  HRESULT STDMETHODCALLTYPE GetOrientation(LPD3DVECTOR front, LPD3DVECTOR top) override;
  HRESULT STDMETHODCALLTYPE GetPosition(LPD3DVECTOR position) override;
  HRESULT STDMETHODCALLTYPE GetRolloffFactor(LPD3DVALUE factor) override;
  HRESULT STDMETHODCALLTYPE GetVelocity(LPD3DVECTOR velocity) override;
  HRESULT STDMETHODCALLTYPE SetAllParameters(LPCDS3DLISTENER parameters, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetDistanceFactor(D3DVALUE factor, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetDopplerFactor(D3DVALUE factor, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetOrientation(D3DVALUE xFront, D3DVALUE yFront, D3DVALUE zFront, D3DVALUE xTop,
                                           D3DVALUE yTop, D3DVALUE zTop, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetRolloffFactor(D3DVALUE factor, DWORD apply) override;
  HRESULT STDMETHODCALLTYPE SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
  // In DirectSound this applies the settings that were passed with DS3D_DEFERRED.
  HRESULT STDMETHODCALLTYPE CommitDeferredSettings() override;
};

// The five objects of the process, made by the silent mode's set-up.
extern SilentDirectSound silentDirectSound;
extern SilentDirectSound8 silentDirectSound8;
// The device methods use only its address, which is fixed before any constructor runs, so it does
// not matter which source file's globals are set up first.
extern SilentSoundBuffer silentSoundBuffer;
extern Silent3DBuffer silent3DBuffer;
extern Silent3DListener silent3DListener;
// Where the game writes the samples it locks; never played.
extern BYTE silentScratch[kSilentScratchSize];
