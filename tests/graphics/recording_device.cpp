/*
 * Each override here adds one line of text to calls and then hands its arguments unchanged to
 * real, returning that result as its own. The line is added before the forwarding, so a call the
 * real device refuses is recorded too, and the list keeps the order in which calls arrived.
 * Results are not recorded. Calls() then picks lines out by their opening text, which makes the
 * exact spelling and number format of each line something callers depend on.
 */
#include "recording_device.h"

#include <cstdarg>
#include <cstdio>

#include "common/printf_format.h"

namespace {
// vsnprintf cuts text that doesn't fit and still ends it with a zero. The longest line built here,
// SetTextureStageState with its three numbers, stays under 60 characters.
DV_PRINTF_FORMAT(1, 2) std::string Format(const char* format, ...) {
  char text[160];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof(text), format, ap);
  va_end(ap);
  return text;
}
}  // namespace

HRESULT STDMETHODCALLTYPE RecordingDevice::Present(const RECT* source, const RECT* dest, HWND window,
                                                   const RGNDATA* dirty) {
  calls.push_back("Present");
  return real->Present(source, dest, window, dirty);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) {
  calls.push_back("SetRenderTarget");
  return real->SetRenderTarget(target, depth);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::BeginScene() {
  calls.push_back("BeginScene");
  return real->BeginScene();
}
HRESULT STDMETHODCALLTYPE RecordingDevice::EndScene() {
  calls.push_back("EndScene");
  return real->EndScene();
}
HRESULT STDMETHODCALLTYPE RecordingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                                                 float z, DWORD stencil) {
  // Padded to eight digits, so colour 0x40 reads "Clear 0x00000040". The rectangles, flags, depth
  // and stencil are left out.
  calls.push_back(Format("Clear 0x%08lx", (unsigned long)colour));
  return real->Clear(count, rects, flags, colour, z, stencil);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  calls.push_back(Format("SetTransform %d", (int)type));
  return real->SetTransform(type, matrix);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetMaterial(const D3DMATERIAL8* material) {
  calls.push_back("SetMaterial");
  return real->SetMaterial(material);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetLight(DWORD index, const D3DLIGHT8* light) {
  calls.push_back(Format("SetLight %lu", (unsigned long)index));
  return real->SetLight(index, light);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::LightEnable(DWORD index, WINBOOL enable) {
  calls.push_back(Format("LightEnable %lu %d", (unsigned long)index, (int)enable));
  return real->LightEnable(index, enable);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  calls.push_back(Format("SetRenderState %d 0x%lx", (int)state, (unsigned long)value));
  return real->SetRenderState(state, value);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  // The form of %p belongs to the C runtime, so an expected line is best built with the same
  // format.
  calls.push_back(Format("SetTexture %lu %p", (unsigned long)stage, (void*)texture));
  return real->SetTexture(stage, texture);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                                                DWORD value) {
  calls.push_back(Format("SetTextureStageState %lu %d 0x%lx", (unsigned long)stage, (int)type, (unsigned long)value));
  return real->SetTextureStageState(stage, type, value);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                                UINT start, UINT count) {
  // Only the vertex and primitive counts are kept: a quad of two triangles gives
  // "DrawIndexedPrimitive 4 2".
  calls.push_back(Format("DrawIndexedPrimitive %u %u", vertices, count));
  return real->DrawIndexedPrimitive(type, minIndex, vertices, start, count);
}
HRESULT STDMETHODCALLTYPE RecordingDevice::CreatePixelShader(const DWORD* code, DWORD* shader) {
  calls.push_back("CreatePixelShader");
  return real->CreatePixelShader(code, shader);
}

std::vector<std::string> RecordingDevice::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    // A plain text match: "SetTexture" also finds SetTextureStageState lines, while "SetTexture "
    // with the space does not. An empty prefix matches every line.
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  }
  return out;
}
