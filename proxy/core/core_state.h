#pragma once
// Process-wide state of the proxy core: the entry points' bookkeeping.
#include <windows.h>

struct IDirect3D8;
typedef IDirect3D8*(WINAPI* Direct3DCreate8Fn)(UINT);

struct CoreState {
  Direct3DCreate8Fn realCreate8;  // looked up again on every call
  HWND gameWindow;                // owner of every error message box
  bool d3dCreatedOnce;            // a later wrapped call is a re-creation after device loss
  LARGE_INTEGER counterFrequency; // 0 when the query failed: frame timing is off
};
extern CoreState core;

// Message box owned by the game window, caption "Vyr Error", then exit code -1.
[[noreturn]] void ShowFatalError(const char* text);

// Zeroes every global of the library and puts the documented defaults in place.
void ResetProxyState();

// The window whose class and title are both "Duskvale", if the calling process owns it.
HWND FindOwnGameWindow();

// LoadLibraryA of <system directory>\<name>. A library that turns out to be this module
// itself is treated as missing, so the proxy never forwards to itself.
HMODULE LoadSystemLibrary(const char* name);
// GetProcAddress on a library from LoadSystemLibrary; null module gives null.
FARPROC FindSystemExport(HMODULE module, const char* name);
// The module handle of the proxy library itself.
HMODULE ThisModule();

void CheckGameVersion();
void ReadGraphicsSettings();
// The reduced builds' start-up checks of features they do not have.
void CheckReducedBuildFeatures();
