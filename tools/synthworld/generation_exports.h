#pragma once
// The distant-land generation exports of a d3d8.dll, looked up by name as the settings
// program does.
#include <windows.h>

#include <cstdint>
#include <string>

struct IDirect3DTexture8;

struct GenerationExports {
  BYTE(WINAPI* CreateDevice)(HWND, DWORD) = nullptr;
  BYTE(WINAPI* Validate)(DWORD, DWORD, DWORD, DWORD) = nullptr;
  BYTE(WINAPI* CreateMesh)(const int32_t*, int32_t, int32_t, int32_t) = nullptr;
  IDirect3DTexture8*(WINAPI* CreateTexture)(const void*, UINT) = nullptr;
  void(WINAPI* ReleaseTexture)(IDirect3DTexture8*) = nullptr;
  void(WINAPI* CloseDevice)() = nullptr;
  const char*(WINAPI* GetLastError)() = nullptr;
  const char*(WINAPI* GetLastError2)() = nullptr;
  BYTE(WINAPI* BeginWorldTexCreation)(float, DWORD, DWORD, DWORD) = nullptr;
  BYTE(WINAPI* RenderWorldTexture)(const char*, float, float) = nullptr;
  void(WINAPI* EndWorldTexCreation)() = nullptr;
  BYTE(WINAPI* BeginCellTexCreation)(DWORD, DWORD, DWORD) = nullptr;
  BYTE(WINAPI* RenderCellTexture)(IDirect3DTexture8*, IDirect3DTexture8*, IDirect3DTexture8*, IDirect3DTexture8*,
                                  DWORD, DWORD, DWORD, DWORD, DWORD, DWORD) = nullptr;
  BYTE(WINAPI* SaveCellTexture)(const char*) = nullptr;
  void(WINAPI* EndCellTexCreation)() = nullptr;

  HMODULE library = nullptr;
  // Loads the library and looks every export up; false, with `missing` naming the first
  // one not found, when the library or an export is missing.
  bool Load(const std::string& path, std::string* missing);
  // "what failed: detail" from the two error texts.
  std::string LastError() const;
};
