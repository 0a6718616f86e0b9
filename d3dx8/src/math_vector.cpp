/*
 * Measures, normalises and transforms vectors, treating them as rows multiplied by a matrix from
 * the left. The point transforms all end in D3DXVec4Transform, while normals take their own path
 * without translation. Null pointers give a null result, or length 0, and out may be the input
 * vector.
 */
#include <cmath>

#include "d3dx8math.h"

FLOAT WINAPI D3DXVec3Length(const D3DXVECTOR3* v) {
  if (!v) return 0.0f;
  return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
}

D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  if (!out || !v) return nullptr;
  float length = D3DXVec3Length(v);
  // A zero vector has no direction; it stays zero rather than becoming NaN through 0 / 0.
  if (length == 0.0f) {
    *out = D3DXVECTOR3(0, 0, 0);
    return out;
  }
  *out = D3DXVECTOR3(v->x / length, v->y / length, v->z / length);
  return out;
}

D3DXVECTOR4* WINAPI D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v) {
  if (!out || !v) return nullptr;
  float length = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
  if (length == 0.0f) {
    *out = D3DXVECTOR4(0, 0, 0, 0);
    return out;
  }
  *out = D3DXVECTOR4(v->x / length, v->y / length, v->z / length, v->w / length);
  return out;
}

D3DXVECTOR4* WINAPI D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v,
                                      const D3DXMATRIX* m) {
  if (!out || !v || !m) return nullptr;
  // Computed in full before out is written, since out may be v and later components still need the
  // old ones.
  D3DXVECTOR4 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + v->w * m->_41,
                v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + v->w * m->_42,
                v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + v->w * m->_43,
                v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + v->w * m->_44);
  *out = r;
  return out;
}

D3DXVECTOR4* WINAPI D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v,
                                      const D3DXMATRIX* m) {
  if (!out || !v || !m) return nullptr;
  // With w at 1 the matrix's fourth row, the translation, is added in full.
  D3DXVECTOR4 point(v->x, v->y, v->z, 1.0f);
  return D3DXVec4Transform(out, &point, m);
}

// Transforms as a point and divides by w, as a projection needs: (2, 4, 6, 2) becomes (1, 2, 3).
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v,
                                           const D3DXMATRIX* m) {
  if (!out || !v || !m) return nullptr;
  D3DXVECTOR4 r;
  D3DXVec3Transform(&r, v, m);
  // A point that projects to infinity has no finite answer; keep its direction instead of
  // handing out infinities.
  if (r.w == 0.0f) r.w = 1.0f;
  *out = D3DXVECTOR3(r.x / r.w, r.y / r.w, r.z / r.w);
  return out;
}

// Uses the upper 3x3 part as given, not its inverse transpose, and does not normalise: a matrix
// scaling by 2 doubles the length. For normals under uneven scaling the caller must pass a
// suitable matrix.
D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v,
                                            const D3DXMATRIX* m) {
  if (!out || !v || !m) return nullptr;
  D3DXVECTOR3 r(v->x * m->_11 + v->y * m->_21 + v->z * m->_31,
                v->x * m->_12 + v->y * m->_22 + v->z * m->_32,
                v->x * m->_13 + v->y * m->_23 + v->z * m->_33);
  *out = r;
  return out;
}
