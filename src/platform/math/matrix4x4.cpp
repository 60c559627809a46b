/*
 * Builds, applies and inverts 4x4 matrices. translate, rotate and scale all go through trs, while
 * the projections fill elements through operator(), whose indices pass checkedIndex. The products,
 * multiplyPoint3x4 and multiplyVector index m directly, so the column-major layout is written into
 * their constants and cannot be changed in one place. determinant and inverse share eliminate,
 * which works on a row-major copy in double and leaves the matrix itself untouched.
 */
#include "platform/math/matrix4x4.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

int checkedIndex(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) {
        throw std::out_of_range("Matrix4x4 index (" + std::to_string(row) + ", " +
                                std::to_string(col) + ") is outside [0, 4)");
    }
    // Element (1, 3), the y translation, is therefore m[13].
    return col * 4 + row;
}

} // namespace

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::trs(Vector3 translation, Quaternion rotation, Vector3 s) {
    // The formulas below hold only for a unit quaternion; one of length 2 would make each product
    // four times too large.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // For a quarter turn about z, zz and wz are both 0.5, so the first column becomes (0, s.x, 0):
    // the x axis lands on y.
    Matrix4x4 r;
    // Columns are the rotated axes, each stretched by its scale.
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * s.x;
    r.m[1] = 2.0f * (xy + wz) * s.x;
    r.m[2] = 2.0f * (xz - wy) * s.x;
    r.m[4] = 2.0f * (xy - wz) * s.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * s.y;
    r.m[6] = 2.0f * (yz + wx) * s.y;
    r.m[8] = 2.0f * (xz + wy) * s.z;
    r.m[9] = 2.0f * (yz - wx) * s.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * s.z;
    // The translation is neither rotated nor scaled. m[3], m[7] and m[11] stay 0, which is what
    // lets multiplyPoint3x4 skip the bottom row.
    r.m[12] = translation.x;
    r.m[13] = translation.y;
    r.m[14] = translation.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::translate(Vector3 translation) {
    return trs(translation, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::rotate(Quaternion rotation) {
    return trs(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
    return trs(Vector3::zero(), Quaternion::identity(), s);
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float near,
                           float far) {
    // Each pair of bounds must differ, since their difference is a divisor. With left 0 and right
    // 800, x = 0 maps to 0 - 1 = -1 and x = 800 to 2 - 1 = 1.
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float near, float far) {
    // The cotangent of half the angle: at 90 degrees f is 1, so a point as high as it is far away
    // lands on the top edge.
    const float f = 1.0f / std::tan(fovDegrees * Mathf::kDeg2Rad * 0.5f);
    // Starts from zero, not identity, because element (3, 3) has to stay 0 for w to depend on z
    // alone.
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (far + near) / (near - far);
    r(2, 3) = 2.0f * far * near / (near - far);
    // Puts -z into w, so the divide in multiplyPoint shrinks things with distance. With near 1 and
    // far 3, the point z = -3 gets depth 6 - 3 = 3 and w = 3, hence 1.
    r(3, 2) = -1.0f;
    return r;
}

float Matrix4x4::operator()(int row, int col) const {
    return m[checkedIndex(row, col)];
}

float& Matrix4x4::operator()(int row, int col) {
    return m[checkedIndex(row, col)];
}

Vector4 Matrix4x4::getColumn(int col) const {
    return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}

Vector4 Matrix4x4::getRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

// An invalid col throws at the first access, before anything has been written.
void Matrix4x4::setColumn(int col, Vector4 v) {
    (*this)(0, col) = v.x;
    (*this)(1, col) = v.y;
    (*this)(2, col) = v.z;
    (*this)(3, col) = v.w;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    if (r.w == 0.0f) {
        return {r.x, r.y, r.z};
    }
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// Matches multiplyPoint only when the bottom row is (0, 0, 0, 1); a perspective matrix needs
// multiplyPoint.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// Gauss-Jordan elimination with partial pivoting, in double. Writes the inverse (row-major
// scratch) when `inverse` is set and returns the determinant; 0 means singular.
double eliminate(const float* columnMajor, double* inverse) {
    double a[4][4];
    double inv[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    double largest = 0.0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            a[row][col] = columnMajor[col * 4 + row];
            largest = std::max(largest, std::fabs(a[row][col]));
        }
    }
    // Pivots this small relative to the entries are rounding noise of a rank-deficient matrix.
    const double tiny = largest * 1e-12;
    double det = 1.0;
    for (int col = 0; col < 4; ++col) {
        // Taking the largest entry left in the column avoids dividing by a zero or tiny diagonal
        // when a row below offers a better one.
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
                pivot = row;
            }
        }
        // The limit scales with the largest entry, translation included: an entry of 1e6 puts it
        // at 1e-6. Using <= also catches the zero matrix, whose limit is 0.
        if (std::fabs(a[pivot][col]) <= tiny) {
            // Returns without writing `inverse`, so a caller must test the result before reading
            // the scratch array.
            return 0.0;
        }
        if (pivot != col) {
            std::swap(a[pivot], a[col]);
            std::swap(inv[pivot], inv[col]);
            // Swapping two rows flips the sign of the determinant.
            det = -det;
        }
        // Copied because the loop below overwrites a[col][col]. The determinant is the product of
        // these pivots: a diagonal of 2, 3, 4, 1 gives 24.
        const double p = a[col][col];
        det *= p;
        for (int k = 0; k < 4; ++k) {
            a[col][k] /= p;
            inv[col][k] /= p;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0.0) {
                continue;
            }
            // Also a copy, since the step k == col turns a[row][col] into 0 while f is still
            // needed for `inv`.
            const double f = a[row][col];
            for (int k = 0; k < 4; ++k) {
                a[row][k] -= f * a[col][k];
                inv[row][k] -= f * inv[col][k];
            }
        }
    }
    if (inverse != nullptr) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                inverse[row * 4 + col] = inv[row][col];
            }
        }
    }
    return det;
}

} // namespace

float Matrix4x4::determinant() const {
    // The cast can turn a small determinant into 0 although inverse still works: a diagonal of
    // 1e-12 gives 1e-48, too small for a float.
    return static_cast<float>(eliminate(m, nullptr));
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    if (eliminate(m, inv) == 0.0) {
        return zero();
    }
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Goes back from the row-major scratch to column-major storage.
            r.m[col * 4 + row] = static_cast<float>(inv[row * 4 + col]);
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r.m[row * 4 + col] = m[col * 4 + row];
        }
    }
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Row of a times column of b. The sums go into a separate r, so a and b may be the
                // same matrix.
                sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            }
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Exact comparison without tolerance: 0 equals -0, and a matrix holding a NaN is not equal
        // even to itself.
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

} // namespace platform
