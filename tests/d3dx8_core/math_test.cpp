// Matrices and vectors against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "d3dx8math.h"

namespace {

// Elements are read with zero-based indices but named from one on failure, so a mismatch at (1, 2)
// prints "element 23", matching the member name _23.
void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element " << r + 1 << c + 1;
}

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Takes the vector by value so callers can pass a braced list and the function still has an
// address to hand on. TransformCoord divides by the resulting w, so projection matrices give final
// depths here.
D3DXVECTOR3 Through(const D3DXMATRIX& m, D3DXVECTOR3 v) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

const float kHalfPi = D3DX_PI / 2;

TEST(Math, PerspectiveFovLH) {
  D3DXMATRIX m;
  EXPECT_EQ(D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 4, 4.0f / 3.0f, 1.0f, 100.0f), &m);
  // The scale is the cotangent of half the field of view: pi/4 halves to pi/8, giving about 2.414.
  // Dividing by the aspect ratio 4/3 is the 0.75 on x. With near 1 and far 100, the depth terms
  // are 100/(100-1) and -1*100/(100-1).
  float y = 1.0f / std::tan(D3DX_PI / 8);
  ExpectNear(m, D3DXMATRIX(y * 0.75f, 0, 0, 0, 0, y, 0, 0, 0, 0, 100.0f / 99, 1, 0, 0,
                           -100.0f / 99, 0));
  // The near plane lands on depth 0 and the far plane on depth 1.
  EXPECT_NEAR(Through(m, {0, 0, 1}).z, 0.0f, 1e-6f);
  // At z = 100 the depth is (100 * 100/99 - 100/99) / 100 = 1, the divisor being the w copied from
  // z.
  EXPECT_NEAR(Through(m, {0, 0, 100}).z, 1.0f, 1e-6f);
}

// The one-angle cases fix the sign of each rotation, the two-angle cases fix the order. For "pitch
// before yaw", z pitches to -y and yaw leaves it there; yaw first would turn z to x, which pitch
// then keeps.
TEST(Math, RotationsAreLeftHandedAndYawPitchRollAppliesRollFirst) {
  struct Case {
    const char* name;
    float yaw, pitch, roll;
    D3DXVECTOR3 in, out;
  } cases[] = {
      {"yaw turns x towards -z", kHalfPi, 0, 0, {1, 0, 0}, {0, 0, -1}},
      {"pitch turns z towards -y", 0, kHalfPi, 0, {0, 0, 1}, {0, -1, 0}},
      {"roll turns x towards y", 0, 0, kHalfPi, {1, 0, 0}, {0, 1, 0}},
      {"pitch before yaw", kHalfPi, kHalfPi, 0, {0, 0, 1}, {0, -1, 0}},
      {"roll before yaw", kHalfPi, 0, kHalfPi, {1, 0, 0}, {0, 1, 0}},
      {"roll before pitch", 0, kHalfPi, kHalfPi, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXMATRIX m;
    ExpectNear(Through(*D3DXMatrixRotationYawPitchRoll(&m, c.yaw, c.pitch, c.roll), c.in), c.out);
  }
  D3DXMATRIX z;
  ExpectNear(Through(*D3DXMatrixRotationZ(&z, kHalfPi), {1, 0, 0}), {0, 1, 0});
}

TEST(Math, MultiplyAppliesTheLeftMatrixFirst) {
  // Scaling first takes (1, 1, 1) to (2, 3, 4) and then (3, 5, 7). Moving first gives (2, 3, 4)
  // and then (4, 9, 16).
  D3DXMATRIX s, t, st, ts;
  D3DXMatrixScaling(&s, 2, 3, 4);
  D3DXMatrixTranslation(&t, 1, 2, 3);
  D3DXMatrixMultiply(&st, &s, &t);
  D3DXMatrixMultiply(&ts, &t, &s);
  ExpectNear(Through(st, {1, 1, 1}), {3, 5, 7});
  ExpectNear(Through(ts, {1, 1, 1}), {4, 9, 16});
  ExpectNear(s * t, st);
  // The out matrix may be an input.
  D3DXMatrixMultiply(&s, &s, &t);
  // Writing results while still reading the inputs would spoil later elements, so the aliased
  // product must equal st, computed earlier with separate storage.
  ExpectNear(s, st);
}

TEST(Math, InverseRoundTripsAndRefusesSingularMatrices) {
  D3DXMATRIX r, s, t, m, inverse, identity;
  D3DXMatrixRotationYawPitchRoll(&r, 0.3f, -1.1f, 2.0f);
  D3DXMatrixScaling(&s, 2, 3, 4);
  D3DXMatrixTranslation(&t, 5, -6, 7);
  m = s * r * t;
  float det = 0;
  ASSERT_EQ(D3DXMatrixInverse(&inverse, &det, &m), &inverse);
  // Determinants multiply: 2 * 3 * 4 from the scaling, 1 from the rotation and 1 from the
  // translation.
  EXPECT_NEAR(det, 24.0f, 1e-4f);
  D3DXMatrixIdentity(&identity);
  ExpectNear(m * inverse, identity);
  ExpectNear(inverse * m, identity);
  ExpectNear(Through(inverse, Through(m, {1, 2, 3})), {1, 2, 3});

  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, 1.0f, 1.5f, 0.5f, 50.0f);
  // The in-place inverse overwrites its input, so the original projection is kept for the product
  // check.
  D3DXMATRIX copy = projection;
  ASSERT_NE(D3DXMatrixInverse(&copy, nullptr, &copy), nullptr);  // in place
  ExpectNear(copy * projection, identity);

  // A zero y scale makes the determinant 0. Starting det at 5 proves that the failing call writes
  // it, and starting the output as t proves that the matrix is left alone.
  D3DXMATRIX flat, untouched = t;
  D3DXMatrixScaling(&flat, 1, 0, 1);
  det = 5;
  EXPECT_EQ(D3DXMatrixInverse(&untouched, &det, &flat), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(untouched, t);
}

TEST(Math, TransposeAndElementAccess) {
  D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), t;
  EXPECT_EQ(m(1, 2), 7.0f);
  EXPECT_EQ(m._23, 7.0f);
  D3DXMatrixTranspose(&t, &m);
  EXPECT_EQ(t(2, 1), 7.0f);
  EXPECT_EQ(t(0, 3), 13.0f);
  D3DXMatrixTranspose(&t, &t);
  EXPECT_EQ(t, m);
}

TEST(Math, Vectors) {
  D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0), cross;
  ExpectNear(*D3DXVec3Cross(&cross, &x, &y), {0, 0, 1});
  D3DXVECTOR3 a(1, 2, 3), b(-4, 5, 0.5f);
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), 7.5f);

  D3DXVECTOR3 n;
  D3DXVECTOR3 v(3, 0, -4);
  ExpectNear(*D3DXVec3Normalize(&n, &v), {0.6f, 0, -0.8f});
  D3DXVECTOR3 zero(0, 0, 0);
  EXPECT_EQ(*D3DXVec3Normalize(&n, &zero), zero);
  D3DXVECTOR4 v4(0, 3, 0, 4), n4;
  // The length is sqrt(9 + 16) = 5, hence 3/5 and 4/5. The zero vectors must come back as zero,
  // not as the NaN a division by their length would give.
  EXPECT_EQ(*D3DXVec4Normalize(&n4, &v4), D3DXVECTOR4(0, 0.6f, 0, 0.8f));
  D3DXVECTOR4 zero4(0, 0, 0, 0);
  EXPECT_EQ(*D3DXVec4Normalize(&n4, &zero4), zero4);

  D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  D3DXVECTOR4 out;
  // The three-component form supplies w = 1, so x is 1*1 + 2*5 + 3*9 + 13 = 51. With w = 0 below,
  // the fourth row drops out and leaves 38.
  EXPECT_EQ(*D3DXVec3Transform(&out, &a, &m), D3DXVECTOR4(51, 58, 65, 72));
  D3DXVECTOR4 w(1, 2, 3, 0);
  EXPECT_EQ(*D3DXVec4Transform(&out, &w, &m), D3DXVECTOR4(38, 44, 50, 56));
  ExpectNear(Through(m, a), {51.0f / 72, 58.0f / 72, 65.0f / 72});
}

TEST(Math, NullVectorsGiveNoResultRatherThanACrash) {
  D3DXVECTOR3 v(1, 2, 3), out;
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  EXPECT_EQ(D3DXVec3Dot(nullptr, &v), 0.0f);
  EXPECT_EQ(D3DXVec3Cross(&out, nullptr, &v), nullptr);
  EXPECT_EQ(D3DXVec3Length(nullptr), 0.0f);
  EXPECT_EQ(D3DXVec3Normalize(&out, nullptr), nullptr);
  EXPECT_EQ(D3DXVec3TransformCoord(nullptr, &v, &m), nullptr);
  EXPECT_EQ(D3DXVec3TransformNormal(&out, &v, nullptr), nullptr);
}

}  // namespace
