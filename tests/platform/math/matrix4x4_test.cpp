/*
 * Checks Matrix4x4 by composing scale, rotation and translation, inverting, indexing and building
 * the two projections. Each TrsInverse case builds one matrix, sends a point through it, compares
 * it with the product of three simpler matrices and multiplies it with its inverse on both sides.
 * The plain tests use small matrices whose results can be worked out by hand. Transformed points
 * are compared through near, which allows for rounding.
 */
#include "platform/math/matrix4x4.h"

#include "platform/math/near.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

using test::near;

// The translation column carries the rounding of the translation itself (an ulp of 960 is
// 6e-5), so it gets its own tolerance.
void expectIdentity(const Matrix4x4& m, float tolerance, float translationTolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(m(row, col), row == col ? 1.0f : 0.0f,
                        col == 3 && row < 3 ? translationTolerance : tolerance)
                << "at (" << row << ", " << col << ")";
        }
    }
}

struct TrsCase {
    Vector3 t;
    Vector3 euler;
    Vector3 s;
};

// GoogleTest finds PrintTo by argument-dependent lookup and shows a case with it instead of
// dumping the bytes of the struct.
void PrintTo(const TrsCase& c, std::ostream* os) {
    *os << "t " << c.t << " r " << c.euler << " s " << c.s;
}

class TrsInverse : public testing::TestWithParam<TrsCase> {};

TEST_P(TrsInverse, ComposesScaleRotationTranslationAndInvertsToIdentity) {
    const TrsCase& c = GetParam();
    const Quaternion r = Quaternion::euler(c.euler);
    const Matrix4x4 m = Matrix4x4::trs(c.t, r, c.s);

    const Vector3 p{3, -1, 0.5f};
    const Vector3 expected = c.t + r * Vector3::scale(c.s, p);
    EXPECT_TRUE(near(m.multiplyPoint3x4(p), expected, 1e-3f));
    EXPECT_TRUE(near(m.multiplyPoint(p), expected, 1e-3f));
    // A direction gets the scale and the rotation but not the translation, so c.t is absent from
    // the expected value here.
    EXPECT_TRUE(near(m.multiplyVector(p), r * Vector3::scale(c.s, p), 1e-3f));
    const Matrix4x4 product =
        Matrix4x4::translate(c.t) * Matrix4x4::rotate(r) * Matrix4x4::scale(c.s);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.m[i], product.m[i], 1e-4f) << "element " << i;
    }

    const Matrix4x4 inv = m.inverse();
    // The allowance grows with the length of the translation: for {1080, 1920, 0} the length is
    // about 2203, which gives about 0.0089, while a zero translation leaves 1e-4.
    const float translationTolerance = 1e-4f + 1e-6f * c.t.magnitude() * 4;
    expectIdentity(m * inv, 1e-4f, translationTolerance);
    expectIdentity(inv * m, 1e-4f, translationTolerance);
    EXPECT_TRUE(near(inv.multiplyPoint(m.multiplyPoint(p)), p, 1e-3f));
}

// The cases include no change at all, a mirroring scale of -1, angles past 180 degrees, and a
// scale of 0.01 whose inverse holds entries of 100.
INSTANTIATE_TEST_SUITE_P(Cases, TrsInverse,
                         testing::Values(TrsCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                         TrsCase{{540, 960, 0}, {0, 0, -50}, {1, 1, 1}},
                                         TrsCase{{1, 2, 3}, {10, 20, 30}, {2, 0.5f, 3}},
                                         TrsCase{{-7, 0, 100}, {90, 45, 0}, {-1, 1, 1}},
                                         TrsCase{{0.25f, 0, 0}, {0, 0, 0}, {0.01f, 0.01f, 1}},
                                         TrsCase{
                                             {1080, 1920, 0}, {200, 10, 359}, {1.15f, 1.15f, 1}}));

TEST(Matrix4x4, StoresColumnMajorAndIndexesRowThenColumn) {
    const Matrix4x4 t = Matrix4x4::translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // Element (row, col) sits at m[col * 4 + row], so (0, 3) is m[12] and (2, 3) is m[14].
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.transpose()(3, 1), 2.0f);
    EXPECT_EQ(t.getColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.getRow(1), (Vector4{0, 1, 0, 2}));
    EXPECT_TRUE(near(t.multiplyVector({4, 5, 6}), {4, 5, 6}, 0)); // directions ignore translation
}

TEST(Matrix4x4, IndexOutsideTheMatrixThrows) {
    Matrix4x4 m = Matrix4x4::identity();
    for (auto [row, col] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{-1, 2}, std::pair{2, -1}}) {
        // as_const picks the read-only operator; the next check goes through the writable one, so
        // both have to test their range.
        EXPECT_THROW((void)std::as_const(m)(row, col), std::out_of_range);
        EXPECT_THROW(m(row, col) = 1.0f, std::out_of_range);
        // getColumn takes a single index, so the first pair tries 4 and the other three try -1.
        EXPECT_THROW((void)m.getColumn(row == 4 ? 4 : -1), std::out_of_range);
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // Each of these has at least one column of zeros, which makes the determinant exactly zero and
    // allows EXPECT_EQ. In the last one the rotation and translation must not hide the flat x
    // axis.
    const Matrix4x4 flat[] = {Matrix4x4::scale({1, 0, 1}), Matrix4x4::zero(),
                              Matrix4x4::trs({5, 5, 5}, Quaternion::euler(0, 0, 30), {0, 2, 2})};
    for (const Matrix4x4& m : flat) {
        EXPECT_EQ(m.inverse(), Matrix4x4::zero());
        EXPECT_EQ(m.determinant(), 0.0f);
    }
    EXPECT_NEAR(Matrix4x4::scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
}

TEST(Matrix4x4, GeneralInverseHandlesProjectionsAndDividesPoints) {
    Matrix4x4 p = Matrix4x4::identity();
    p(3, 2) = 1.0f; // w = z: a perspective divide by depth
    p(3, 3) = 0.0f;
    p(2, 3) = -1.0f;
    p(0, 1) = 2.0f;
    // Before the divide the point is x = 1 + 2 * 2 = 5, y = 2, z = 4 - 1 = 3, with w = 4, hence
    // 5/4, 2/4 and 3/4.
    EXPECT_TRUE(near(p.multiplyPoint({1, 2, 4}), {1.25f, 0.5f, 0.75f}));
    expectIdentity(p * p.inverse(), 1e-5f, 1e-5f);
    expectIdentity(p.inverse() * p, 1e-5f, 1e-5f);
    // w = 0 leaves the point undivided rather than infinite
    EXPECT_TRUE(near(p.multiplyPoint({1, 2, 0}), {5, 2, -1}));
}

// The view looks down -z, so the near plane is at z = -0.3 and lands on -1, and the far plane at
// -1000 lands on 1. Halfway between them, -500.15, lands on 0.
TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    const Matrix4x4 o = Matrix4x4::ortho(0, 1080, 0, 1920, 0.3f, 1000);
    EXPECT_TRUE(near(o.multiplyPoint({0, 0, -0.3f}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.multiplyPoint({1080, 1920, -1000}), {1, 1, 1}));
    EXPECT_TRUE(near(o.multiplyPoint({540, 960, -500.15f}), {0, 0, 0}, 1e-4f));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    // 90 degrees high, twice as wide: at distance 2 the frustum spans x in [-4, 4], y in [-2, 2].
    const Matrix4x4 p = Matrix4x4::perspective(90.0f, 2.0f, 1.0f, 10.0f);
    // Depth is not linear: at distance 2 it is 11/9 - 20/(9 * 2) = 0.1111, although 2 is close to
    // the near end of the range 1 to 10.
    EXPECT_TRUE(near(p.multiplyPoint({4, 2, -2}), {1, 1, 0.1111f}, 1e-3f));
    EXPECT_TRUE(near(p.multiplyPoint({-4, -2, -2}), {-1, -1, 0.1111f}, 1e-3f));
    EXPECT_NEAR(p.multiplyPoint({0, 0, -1}).z, -1.0f, 1e-5f); // near plane
    EXPECT_NEAR(p.multiplyPoint({0, 0, -10}).z, 1.0f, 1e-5f); // far plane
    EXPECT_FLOAT_EQ((p * Vector4{0, 0, -3, 1}).w, 3.0f);      // w is the distance
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::rotate(Quaternion::euler(0, 0, 90));
    // Turning first gives (0, 1, 0) and then (10, 1, 0). In the other order the point moves to
    // (11, 0, 0) and the turn carries it to (0, 11, 0).
    EXPECT_TRUE(near((move * turn).multiplyPoint({1, 0, 0}), {10, 1, 0}));
    EXPECT_TRUE(near((turn * move).multiplyPoint({1, 0, 0}), {0, 11, 0}));
    EXPECT_EQ(Matrix4x4::identity() * move, move);
}

} // namespace
} // namespace platform
