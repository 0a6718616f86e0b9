/*
 * Implements the D3DX buffer object, a fixed-size, zero-filled block of bytes that is freed with
 * its last reference, and the functions that create one empty or from a text.
 */
#include <cstring>
#include <new>

#include "com_object.h"
#include "d3dx8core.h"

namespace {

class Buffer final : public ComObject<ID3DXBuffer, IID_ID3DXBuffer> {
 public:
  // A size of 0 still allocates one byte, so a null data_ always means that memory ran out.
  explicit Buffer(DWORD size) : size_(size), data_(new (std::nothrow) BYTE[size ? size : 1]()) {}
  ~Buffer() { delete[] data_; }
  bool ok() const { return data_ != nullptr; }

  LPVOID STDMETHODCALLTYPE GetBufferPointer() override { return data_; }
  DWORD STDMETHODCALLTYPE GetBufferSize() override { return size_; }

 private:
  DWORD size_;
  BYTE* data_;
};

}  // namespace

HRESULT WINAPI D3DXCreateBuffer(DWORD numBytes, LPD3DXBUFFER* buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  Buffer* b = new (std::nothrow) Buffer(numBytes);
  if (!b || !b->ok()) {
    delete b;
    return E_OUTOFMEMORY;
  }
  *buffer = b;
  return S_OK;
}

HRESULT D3DXCreateTextBuffer(const char* text, LPD3DXBUFFER* buffer) {
  // The terminator is counted and copied, so the reported size is one more than the text's length.
  size_t n = std::strlen(text) + 1;
  HRESULT hr = D3DXCreateBuffer(static_cast<DWORD>(n), buffer);
  if (SUCCEEDED(hr)) std::memcpy((*buffer)->GetBufferPointer(), text, n);
  return hr;
}
