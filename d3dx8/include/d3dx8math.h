/*
 * Wraps plain floats in vector and matrix types with operators, next to the functions that take
 * them by pointer. The types hold nothing but their floats, so they can be passed as float arrays,
 * and the vector and matrix built on Direct3D's own structs go straight into device calls. Both
 * matrix product operators run through D3DXMatrixMultiply. With row vectors the left factor of a
 * product applies first, so a chain reads world * view * projection.
 */
#pragma once
// Matrices and vectors: left-handed, row vectors (v' = v * M), single precision.
// Every function returns its out pointer so calls can nest; out may be one of the inputs.
#include <d3d8.h>

#ifndef D3DX_PI
// The f suffix and the cast keep expressions in single precision; a definition made before this
// header wins.
#define D3DX_PI ((FLOAT)3.141592654f)
#endif

struct D3DXVECTOR2 {
  // Defaulted, so a plain local variable starts with indeterminate values, not zeros.
  D3DXVECTOR2() = default;
  D3DXVECTOR2(FLOAT x_, FLOAT y_) : x(x_), y(y_) {}
  explicit D3DXVECTOR2(const FLOAT* f) : x(f[0]), y(f[1]) {}
  // Lets v[1] reach y and lets a vector stand where a float pointer is wanted. This depends on the
  // members being adjacent and in order, with x first.
  operator FLOAT*() { return &x; }
  operator const FLOAT*() const { return &x; }
  D3DXVECTOR2 operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
  D3DXVECTOR2 operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
  D3DXVECTOR2 operator*(FLOAT f) const { return {x * f, y * f}; }
  D3DXVECTOR2 operator-() const { return {-x, -y}; }
  // Exact comparison without tolerance: values that differ by rounding are unequal, and a NaN is
  // unequal even to itself.
  bool operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
  bool operator!=(const D3DXVECTOR2& v) const { return !(*this == v); }
  FLOAT x, y;
};

// Adds no fields to D3DVECTOR, so size and layout stay the same and arrays of either can be read
// as the other's floats.
struct D3DXVECTOR3 : public D3DVECTOR {
  D3DXVECTOR3() = default;
  D3DXVECTOR3(FLOAT x_, FLOAT y_, FLOAT z_) { x = x_, y = y_, z = z_; }
  // Deliberately not explicit: a plain D3DVECTOR, such as one from a Direct3D struct, converts by
  // itself in expressions.
  D3DXVECTOR3(const D3DVECTOR& v) { x = v.x, y = v.y, z = v.z; }
  explicit D3DXVECTOR3(const FLOAT* f) { x = f[0], y = f[1], z = f[2]; }
  operator FLOAT*() { return &x; }
  operator const FLOAT*() const { return &x; }
  D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { x += v.x, y += v.y, z += v.z; return *this; }
  D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { x -= v.x, y -= v.y, z -= v.z; return *this; }
  D3DXVECTOR3& operator*=(FLOAT f) { x *= f, y *= f, z *= f; return *this; }
  D3DXVECTOR3 operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  D3DXVECTOR3 operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  D3DXVECTOR3 operator*(FLOAT f) const { return {x * f, y * f, z * f}; }
  // Divides without a check: f = 0 gives infinities, or NaN for a component that is 0 too.
  D3DXVECTOR3 operator/(FLOAT f) const { return {x / f, y / f, z / f}; }
  D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
  bool operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }
};

struct D3DXVECTOR4 {
  D3DXVECTOR4() = default;
  D3DXVECTOR4(FLOAT x_, FLOAT y_, FLOAT z_, FLOAT w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit D3DXVECTOR4(const FLOAT* f) : x(f[0]), y(f[1]), z(f[2]), w(f[3]) {}
  operator FLOAT*() { return &x; }
  operator const FLOAT*() const { return &x; }
  D3DXVECTOR4 operator+(const D3DXVECTOR4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
  D3DXVECTOR4 operator-(const D3DXVECTOR4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
  // Scales w along with the rest, so for a homogeneous point the position after division by w is
  // unchanged.
  D3DXVECTOR4 operator*(FLOAT f) const { return {x * f, y * f, z * f, w * f}; }
  D3DXVECTOR4 operator-() const { return {-x, -y, -z, -w}; }
  bool operator==(const D3DXVECTOR4& v) const {
    return x == v.x && y == v.y && z == v.z && w == v.w;
  }
  bool operator!=(const D3DXVECTOR4& v) const { return !(*this == v); }
  FLOAT x, y, z, w;
};

// Declared ahead of the struct because the inline product operators in its body call it.
struct D3DXMATRIX;
D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2);

struct D3DXMATRIX : public D3DMATRIX {
  D3DXMATRIX() = default;
  D3DXMATRIX(const D3DMATRIX& m) : D3DMATRIX(m) {}
  explicit D3DXMATRIX(const FLOAT* f) {
    // Reads the sixteen floats row by row: f[6] goes to m[1][2], which is _23, and f[12] to _41.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = f[i];
  }
  D3DXMATRIX(FLOAT f11, FLOAT f12, FLOAT f13, FLOAT f14, FLOAT f21, FLOAT f22, FLOAT f23, FLOAT f24,
             FLOAT f31, FLOAT f32, FLOAT f33, FLOAT f34, FLOAT f41, FLOAT f42, FLOAT f43,
             FLOAT f44) {
    _11 = f11, _12 = f12, _13 = f13, _14 = f14;
    _21 = f21, _22 = f22, _23 = f23, _24 = f24;
    _31 = f31, _32 = f32, _33 = f33, _34 = f34;
    _41 = f41, _42 = f42, _43 = f43, _44 = f44;
  }
  // Indices count from zero while the field names count from one, so (3, 0) is _41, the x
  // translation. They are not range-checked.
  FLOAT& operator()(UINT row, UINT col) { return m[row][col]; }
  FLOAT operator()(UINT row, UINT col) const { return m[row][col]; }
  // Points at all sixteen floats in row order, as the constructor from a float pointer reads them.
  operator FLOAT*() { return &_11; }
  operator const FLOAT*() const { return &_11; }
  // Passes this as both output and left factor, so it needs D3DXMatrixMultiply to accept an out
  // that is also an input.
  D3DXMATRIX& operator*=(const D3DXMATRIX& r) { D3DXMatrixMultiply(this, this, &r); return *this; }
  D3DXMATRIX operator*(const D3DXMATRIX& r) const {
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &r);
    return out;
  }
  bool operator==(const D3DXMATRIX& r) const {
    // Compares as floats rather than as bytes, so 0 and -0 count as equal and a NaN anywhere makes
    // the matrices differ.
    for (int i = 0; i < 16; ++i)
      if (m[i / 4][i % 4] != r.m[i / 4][i % 4]) return false;
    return true;
  }
  bool operator!=(const D3DXMATRIX& r) const { return !(*this == r); }
};
typedef D3DXMATRIX* LPD3DXMATRIX;

// The vector functions take a null pointer as no vector: 0 or a null result, not a crash.
inline FLOAT D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  // A caller cannot tell this 0 from the dot product of perpendicular vectors.
  if (!a || !b) return 0.0f;
  return a->x * b->x + a->y * b->y + a->z * b->z;
}
inline D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b) {
  if (!out || !a || !b) return nullptr;
  // Computed into a temporary because out may be a or b; writing x directly would spoil the later
  // components. For example (1, 0, 0) x (0, 1, 0) gives (0, 0, 1).
  D3DXVECTOR3 r(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = r;
  return out;
}
FLOAT WINAPI D3DXVec3Length(const D3DXVECTOR3* v);
// A zero vector normalises to the zero vector rather than to NaNs.
D3DXVECTOR3* WINAPI D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
D3DXVECTOR4* WINAPI D3DXVec4Normalize(D3DXVECTOR4* out, const D3DXVECTOR4* v);
// (x, y, z, 1) * M, divided by the resulting w (left undivided when w is 0).
D3DXVECTOR3* WINAPI D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v,
                                           const D3DXMATRIX* m);
// (x, y, z, 0) * M: directions and normals, no translation.
D3DXVECTOR3* WINAPI D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v,
                                            const D3DXMATRIX* m);
// Takes w as 1 and keeps all four result components undivided, as clip-space work needs.
D3DXVECTOR4* WINAPI D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
D3DXVECTOR4* WINAPI D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m);

D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* WINAPI D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
// Null when m is singular (out is then left as it was); the determinant is stored either way.
D3DXMATRIX* WINAPI D3DXMatrixInverse(D3DXMATRIX* out, FLOAT* determinant, const D3DXMATRIX* m);
// Under the row vector convention the offsets sit in the fourth row, _41 to _43.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, FLOAT x, FLOAT y, FLOAT z);
D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* out, FLOAT sx, FLOAT sy, FLOAT sz);
// Angles are in radians, here and in the rotations below.
D3DXMATRIX* WINAPI D3DXMatrixRotationX(D3DXMATRIX* out, FLOAT angle);
D3DXMATRIX* WINAPI D3DXMatrixRotationY(D3DXMATRIX* out, FLOAT angle);
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* out, FLOAT angle);
// Roll about Z first, then pitch about X, then yaw about Y.
D3DXMATRIX* WINAPI D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, FLOAT yaw, FLOAT pitch,
                                                  FLOAT roll);
// fovY is the full vertical angle in radians and aspect is width over height; depth runs from 0 at
// zNear to 1 at zFar.
D3DXMATRIX* WINAPI D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, FLOAT fovY, FLOAT aspect,
                                              FLOAT zNear, FLOAT zFar);
