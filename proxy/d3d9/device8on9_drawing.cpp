// Drawing, vertex streams and indices. Direct3D 8 kept the base vertex index with the indices;
// Direct3D 9 takes it with each indexed draw, so the wrapper remembers it.
#include "d3d9/device8on9.h"
#include "graphics/interceptions.h"

// The primitive type passes by value into the Direct3D 9 enumeration. A hooked device hands the
// draw to the features, whose result the game receives; otherwise it goes straight to the real
// device.
HRESULT STDMETHODCALLTYPE Device8On9::DrawPrimitive(d3d8::D3DPRIMITIVETYPE type, UINT start, UINT count) {
  auto type9 = static_cast<D3DPRIMITIVETYPE>(type);
  return Hooks() ? InterceptDrawPrimitive(type9, start, count) : real->DrawPrimitive(type9, start, count);
}
HRESULT STDMETHODCALLTYPE Device8On9::DrawIndexedPrimitive(d3d8::D3DPRIMITIVETYPE type, UINT minIndex,
                                                           UINT vertexCount, UINT startIndex, UINT count) {
  auto type9 = static_cast<D3DPRIMITIVETYPE>(type);
  // Direct3D 9 takes a signed base and adds it to each index: with base 100, index 5 reads vertex
  // 105.
  auto base = static_cast<INT>(baseVertexIndex);
  if (Hooks()) return InterceptDrawIndexedPrimitive(type9, base, minIndex, vertexCount, startIndex, count);
  return real->DrawIndexedPrimitive(type9, base, minIndex, vertexCount, startIndex, count);
}
// The vertices come from the caller's memory, so neither the bound stream nor the remembered base
// vertex index is passed on.
HRESULT STDMETHODCALLTYPE Device8On9::DrawPrimitiveUP(d3d8::D3DPRIMITIVETYPE type, UINT count, const void* data,
                                                      UINT stride) {
  auto type9 = static_cast<D3DPRIMITIVETYPE>(type);
  if (Hooks()) return InterceptDrawPrimitiveUP(type9, count, data, stride);
  return real->DrawPrimitiveUP(type9, count, data, stride);
}
HRESULT STDMETHODCALLTYPE Device8On9::DrawIndexedPrimitiveUP(d3d8::D3DPRIMITIVETYPE type, UINT minIndex,
                                                             UINT vertexCount, UINT count, const void* indices,
                                                             d3d8::D3DFORMAT indexFormat, const void* data,
                                                             UINT stride) {
  auto type9 = static_cast<D3DPRIMITIVETYPE>(type);
  auto format9 = static_cast<D3DFORMAT>(indexFormat);
  if (Hooks()) return InterceptDrawIndexedPrimitiveUP(type9, minIndex, vertexCount, count, indices, format9, data, stride);
  return real->DrawIndexedPrimitiveUP(type9, minIndex, vertexCount, count, indices, format9, data, stride);
}
HRESULT STDMETHODCALLTYPE Device8On9::ProcessVertices(UINT source, UINT dest, UINT count,
                                                      d3d8::IDirect3DVertexBuffer8* buffer, DWORD flags) {
  // The null is the vertex declaration, an argument Direct3D 8 does not have. The cast converts
  // nothing: the pointer must already work as a Direct3D 9 buffer.
  return real->ProcessVertices(source, dest, count, reinterpret_cast<IDirect3DVertexBuffer9*>(buffer), nullptr, flags);
}

HRESULT STDMETHODCALLTYPE Device8On9::SetStreamSource(UINT stream, d3d8::IDirect3DVertexBuffer8* buffer, UINT stride) {
  // Direct3D 8 has no stream offset, so the stream starts at byte 0 of the buffer.
  return real->SetStreamSource(stream, reinterpret_cast<IDirect3DVertexBuffer9*>(buffer), 0, stride);
}
HRESULT STDMETHODCALLTYPE Device8On9::GetStreamSource(UINT stream, d3d8::IDirect3DVertexBuffer8** buffer,
                                                      UINT* stride) {
  // Direct3D 9 reports an offset as well; it is received here and dropped, since the game's call
  // has no place for it.
  UINT offset = 0;
  return real->GetStreamSource(stream, reinterpret_cast<IDirect3DVertexBuffer9**>(buffer), &offset, stride);
}
HRESULT STDMETHODCALLTYPE Device8On9::SetIndices(d3d8::IDirect3DIndexBuffer8* buffer, UINT baseVertex) {
  // Takes effect at the next indexed draw, which reads this field; the Direct3D 9 call below has
  // no parameter for it.
  baseVertexIndex = baseVertex;
  return real->SetIndices(reinterpret_cast<IDirect3DIndexBuffer9*>(buffer));
}
HRESULT STDMETHODCALLTYPE Device8On9::GetIndices(d3d8::IDirect3DIndexBuffer8** buffer, UINT* baseVertex) {
  // Answered from the wrapper's copy, because the Direct3D 9 call returns the buffer alone. A
  // caller that passes null for the base still gets the buffer.
  if (baseVertex) *baseVertex = baseVertexIndex;
  return real->GetIndices(reinterpret_cast<IDirect3DIndexBuffer9**>(buffer));
}
