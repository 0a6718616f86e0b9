// The shader-preview exports of the Direct3D 9 builds. The preview draws the fullscreen
// chain, which this back-end does not run yet, so both builds keep the names and do nothing:
// a compile or a chain answers 0 and no frame is drawn.
#include <windows.h>

extern "C" BYTE WINAPI VyrShader_CompileShader(HWND, DWORD, const char*, const char*, const char*) { return 0; }
extern "C" BYTE WINAPI VyrShader_PreviewShaderChain(HWND, const char*, const char*) { return 0; }
extern "C" void WINAPI VyrShader_RenderFrame(DWORD) {}
extern "C" void WINAPI VyrShader_EndShader() {}
