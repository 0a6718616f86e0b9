/*
 * Turns effect source text, from memory or from a file, into a d3dx8::Effect. Both exported
 * functions clear their outputs, check their arguments and hand the text to Create, which parses
 * it and builds the object from the parsed description. The effect pointer is set only on full
 * success.
 */
#include <new>
#include <string>

#include "d3dx8effect.h"
#include "d3dx8pure/effect_parser.h"
#include "effect.h"
#include "read_file.h"

namespace {

HRESULT Create(IDirect3DDevice8* device, const char* text, size_t length, const char* fileName,
               LPD3DXEFFECT* effect, LPD3DXBUFFER* errors) {
  d3dx8pure::EffectParseResult parsed =
      d3dx8pure::ParseEffect(std::string_view(text, length), fileName ? fileName : "");
  if (!parsed.ok) {
    // Only a parse failure produces message text: bad arguments, an unreadable file or a failed
    // allocation leave the buffer pointer null.
    if (errors) D3DXCreateTextBuffer(parsed.error.c_str(), errors);
    return D3DXERR_INVALIDDATA;
  }
  d3dx8::Effect* e = new (std::nothrow) d3dx8::Effect(device, std::move(parsed.effect));
  if (!e) return E_OUTOFMEMORY;
  *effect = e;
  return D3D_OK;
}

}  // namespace

HRESULT WINAPI D3DXCreateEffect(LPDIRECT3DDEVICE8 device, LPCVOID srcData, UINT srcDataSize,
                                LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors) {
  // Outputs are cleared before the argument check, so a rejected call also leaves them null.
  if (compilationErrors) *compilationErrors = nullptr;
  if (effect) *effect = nullptr;
  if (!device || !srcData || !effect) return D3DERR_INVALIDCALL;
  return Create(device, static_cast<const char*>(srcData), srcDataSize, nullptr, effect,
                compilationErrors);
}

HRESULT WINAPI D3DXCreateEffectFromFileA(LPDIRECT3DDEVICE8 device, LPCSTR srcFile,
                                         LPD3DXEFFECT* effect, LPD3DXBUFFER* compilationErrors) {
  if (compilationErrors) *compilationErrors = nullptr;
  if (effect) *effect = nullptr;
  if (!device || !srcFile || !effect) return D3DERR_INVALIDCALL;
  std::string text;
  if (!d3dx8::ReadWholeFile(srcFile, text)) return D3DXERR_INVALIDDATA;
  return Create(device, text.data(), text.size(), srcFile, effect, compilationErrors);
}
