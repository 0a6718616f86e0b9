/*
 * Does the vector and matrix arithmetic in plain C++, in Direct3D's row-vector convention: a
 * vector multiplies from the left and a translation sits in the fourth row, so a product a * b
 * applies a first. Each function writes through out and returns it, except that the inverse
 * returns null for a singular matrix.
 */
#include "graphics/d3dx_interim.h"

#include <cmath>

// A vector of length zero gives (0, 0, 0) instead of a division by zero.
D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v) {
  float l = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  *out = l > 0 ? D3DXVECTOR3(v->x / l, v->y / l, v->z / l) : D3DXVECTOR3(0, 0, 0);
  return out;
}

D3DXVECTOR4* WINAPI D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  float in[4] = {v->x, v->y, v->z, 1.0f}, r[4];
  for (int c = 0; c < 4; ++c) r[c] = in[0] * m->m[0][c] + in[1] * m->m[1][c] + in[2] * m->m[2][c] + in[3] * m->m[3][c];
  *out = D3DXVECTOR4(r[0], r[1], r[2], r[3]);
  return out;
}

D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = r == c ? 1.0f : 0.0f;
  return out;
}

// The product is built in t because out may be a or b; writing in place would overwrite elements
// still to be read.
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  D3DXMATRIX t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a->m[r][k] * b->m[k][c];
      t.m[r][c] = s;
    }
  *out = t;
  return out;
}

// Gauss-Jordan elimination on m with the identity attached at its right: once the left half has
// become the identity, the right half is the inverse. A null return leaves out unwritten.
D3DXMATRIX* WINAPI D3DXMatrixInverse(D3DXMATRIX* out, FLOAT* determinant, const D3DXMATRIX* m) {
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m->m[r][c] : (c - 4 == r ? 1.0 : 0.0);
  double det = 1;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (a[pivot][col] == 0) {
      if (determinant) *determinant = 0;
      return nullptr;
    }
    if (pivot != col) {
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
      det = -det;
    }
    // The determinant is the product of the pivots, negated for each row swap, so it must be taken
    // before the row is divided.
    det *= a[col][col];
    double p = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = static_cast<float>(a[r][c + 4]);
  if (determinant) *determinant = static_cast<float>(det);
  return out;
}

D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, FLOAT x, FLOAT y, FLOAT z) {
  D3DXMatrixIdentity(out);
  out->_41 = x, out->_42 = y, out->_43 = z;
  return out;
}

// A quarter turn takes (1, 0) to (0, 1).
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* out, FLOAT angle) {
  D3DXMatrixIdentity(out);
  float s = std::sin(angle), c = std::cos(angle);
  out->_11 = c, out->_12 = s, out->_21 = -s, out->_22 = c;
  return out;
}

// Depth maps to 0..1 after the division by w: with zn 1 and zf 101, _33 is 1.01 and _43 is -1.01,
// so z = 1 gives 0 and z = 101 gives 101 / 101 = 1.
D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, FLOAT fovY, FLOAT aspect, FLOAT zn, FLOAT zf) {
  float h = 1.0f / std::tan(fovY / 2);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = 0;
  out->_11 = h / aspect, out->_22 = h, out->_33 = zf / (zf - zn), out->_34 = 1, out->_43 = -zn * zf / (zf - zn);
  return out;
}
