/*
 * Translates an HRESULT into readable text for the caller's buffer. D3DXGetErrorStringA looks the
 * code up in a fixed table through FindText, formats the number itself when the table has no
 * entry, and copies the result, cut to fit and always terminated. Nothing is allocated and no
 * state is kept between calls.
 */
#include <cstdio>
#include <cstring>

#include "d3dx8core.h"

namespace {

// One table row; text points at a string literal, so it stays valid for the whole run.
struct ErrorText {
  HRESULT code;
  const char* text;
};

// The name first, so a report can be looked up; then what it means for the caller.
const ErrorText kErrorTexts[] = {
    {S_OK, "S_OK: the call succeeded"},
    {S_FALSE, "S_FALSE: the call succeeded with nothing to do"},
    {E_FAIL, "E_FAIL: an unspecified error occurred"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY: not enough memory to complete the call"},
    {E_INVALIDARG, "E_INVALIDARG: an argument is invalid"},
    {E_NOTIMPL, "E_NOTIMPL: the function is not implemented"},
    {E_NOINTERFACE, "E_NOINTERFACE: the object does not support the interface"},
    {E_POINTER, "E_POINTER: an invalid pointer was passed"},
    {E_UNEXPECTED, "E_UNEXPECTED: a catastrophic failure occurred"},
    {D3DERR_WRONGTEXTUREFORMAT,
     "D3DERR_WRONGTEXTUREFORMAT: the pixel format of the texture is not supported here"},
    {D3DERR_UNSUPPORTEDCOLOROPERATION,
     "D3DERR_UNSUPPORTEDCOLOROPERATION: the device does not support this colour operation"},
    {D3DERR_UNSUPPORTEDCOLORARG,
     "D3DERR_UNSUPPORTEDCOLORARG: the device does not support this colour argument"},
    {D3DERR_UNSUPPORTEDALPHAOPERATION,
     "D3DERR_UNSUPPORTEDALPHAOPERATION: the device does not support this alpha operation"},
    {D3DERR_UNSUPPORTEDALPHAARG,
     "D3DERR_UNSUPPORTEDALPHAARG: the device does not support this alpha argument"},
    {D3DERR_TOOMANYOPERATIONS,
     "D3DERR_TOOMANYOPERATIONS: more texture operations than the device supports"},
    {D3DERR_CONFLICTINGTEXTUREFILTER,
     "D3DERR_CONFLICTINGTEXTUREFILTER: the texture filters cannot be used together"},
    {D3DERR_UNSUPPORTEDFACTORVALUE,
     "D3DERR_UNSUPPORTEDFACTORVALUE: the device does not support this texture factor value"},
    {D3DERR_CONFLICTINGRENDERSTATE,
     "D3DERR_CONFLICTINGRENDERSTATE: the render states cannot be used together"},
    {D3DERR_UNSUPPORTEDTEXTUREFILTER,
     "D3DERR_UNSUPPORTEDTEXTUREFILTER: the device does not support this texture filter"},
    {D3DERR_CONFLICTINGTEXTUREPALETTE,
     "D3DERR_CONFLICTINGTEXTUREPALETTE: the current textures cannot be used together"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR: the driver reported an internal error"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND: the requested item was not found"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA: there is more data than the buffer can hold"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST: the device is lost and cannot be reset yet"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET: the device is lost and can be reset now"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE: the device does not support the queried technique"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY: not enough display memory"},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE: the requested device type is not valid"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL: the call is invalid, an argument may be wrong"},
    {D3DERR_DRIVERINVALIDCALL, "D3DERR_DRIVERINVALIDCALL: the driver rejected the call"},
    {D3DXERR_CANNOTMODIFYINDEXBUFFER,
     "D3DXERR_CANNOTMODIFYINDEXBUFFER: the index buffer cannot be modified"},
    {D3DXERR_INVALIDMESH, "D3DXERR_INVALIDMESH: the mesh is invalid"},
    {D3DXERR_CANNOTATTRSORT,
     "D3DXERR_CANNOTATTRSORT: attribute sort is not supported as an optimisation here"},
    {D3DXERR_SKINNINGNOTSUPPORTED, "D3DXERR_SKINNINGNOTSUPPORTED: skinning is not supported"},
    {D3DXERR_TOOMANYINFLUENCES, "D3DXERR_TOOMANYINFLUENCES: too many bone influences"},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA: the data is invalid"},
    {D3DXERR_LOADEDMESHASNODATA, "D3DXERR_LOADEDMESHASNODATA: the loaded mesh has no data"},
};

// Scans the table for an exact match and returns null if there is none. The severity bit gets no
// special treatment, so a success code other than S_OK and S_FALSE is as unknown as an unlisted
// failure.
const char* FindText(HRESULT code) {
  for (const ErrorText& e : kErrorTexts)
    if (e.code == code) return e.text;
  return nullptr;
}

}  // namespace

HRESULT WINAPI D3DXGetErrorStringA(HRESULT code, LPSTR buffer, UINT bufferLength) {
  // Rejecting a zero length also protects the subtraction below: bufferLength is unsigned, so 0 -
  // 1 would wrap to a huge limit.
  if (!buffer || bufferLength == 0) return D3DERR_INVALIDCALL;
  const char* text = FindText(code);
  // The fallback text needs 25 bytes: 16 for the fixed part, 8 hex digits and the terminator.
  char unknown[48];
  if (!text) {
    // The cast matches %lX and prints the code as an unsigned pattern: 0x80070005 gives "Unknown
    // error 0x80070005", not a negative number.
    std::snprintf(unknown, sizeof(unknown), "Unknown error 0x%08lX",
                  static_cast<unsigned long>(code));
    // Points at a local array, which is fine because the text is copied out before the function
    // returns.
    text = unknown;
  }
  size_t n = std::strlen(text);
  // Keeps one byte for the terminator. With a bufferLength of 5, the text for E_FAIL is cut to the
  // four characters "E_FA".
  if (n > bufferLength - 1) n = bufferLength - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  // Unknown codes and shortened text also count as success, so the caller gets no sign that text
  // was cut.
  return D3D_OK;
}
