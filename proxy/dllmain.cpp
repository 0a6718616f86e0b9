#include <windows.h>

// Nothing happens at load time: all set-up is lazy, inside the exported creation functions.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
