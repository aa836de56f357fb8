/*
 * Builds and applies the matrices that take a point from an object's space to the screen. Vectors
 * are columns, so a chain reads right to left: projection * view * model applies the model first.
 * The result keeps its w until clipToScreen divides by it, which is where perspective shrinking
 * happens.
 */
#include "screen/mat4.h"

#include <cmath>

namespace gloam::app {

Mat4 Mat4::identity() {
    // A new matrix is all zeros, so only the diagonal needs setting.
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Written to a separate result because each element reads a whole row and column of the
    // operands.
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

ClipPoint Mat4::operator*(ClipPoint p) const {
    const float v[4] = {p.x, p.y, p.z, p.w};
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * v[0] + at(row, 1) * v[1] + at(row, 2) * v[2] + at(row, 3) * v[3];
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const ClipPoint c = *this * ClipPoint{p.x, p.y, p.z, 1};
    return {c.x, c.y, c.z};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    const ClipPoint c = *this * ClipPoint{d.x, d.y, d.z, 0};
    return {c.x, c.y, c.z};
}

Mat4 trsMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    // The columns are the rotated, scaled axes; the last is the position.
    const Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                          rotation * Vec3{0, 0, scale.z}};
    // Starting from identity supplies the bottom row 0 0 0 1, which keeps w at 1 for points.
    Mat4 r = Mat4::identity();
    for (int col = 0; col < 3; ++col) {
        r.at(0, col) = axes[col].x;
        r.at(1, col) = axes[col].y;
        r.at(2, col) = axes[col].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Mat4 viewMatrix(Vec3 cameraPosition, Quat cameraRotation) {
    // The inverse of the camera's pose: the rows are its axes, the offset brings it to the origin.
    const Quat r = cameraRotation.normalized();
    // The rotation's inverse is its transpose only while the axes have unit length, hence the
    // normalised quaternion.
    const Vec3 axes[3] = {r * Vec3::right(), r * Vec3::up(), r * Vec3::forward()};
    Mat4 v = Mat4::identity();
    for (int row = 0; row < 3; ++row) {
        v.at(row, 0) = axes[row].x;
        v.at(row, 1) = axes[row].y;
        v.at(row, 2) = axes[row].z;
        // An unrotated camera at (0, 0, -10) gets an offset of +10, so the world's origin lands 10
        // ahead of it.
        v.at(row, 3) = -Vec3::dot(axes[row], cameraPosition);
    }
    return v;
}

Mat4 perspectiveMatrix(float fieldOfViewDegrees, float aspect, float near, float far) {
    // The limits keep the tangent below finite and above zero. At 90 degrees f is 1, and a
    // narrower angle gives a larger f and so a larger picture.
    const float fov = mathf::clamp(fieldOfViewDegrees, 1e-3f, 179.0f);
    const float f = 1.0f / std::tan(fov * 0.5f * kDeg2Rad);
    const float a = aspect > 1e-6f ? aspect : 1.0f;
    const float n = near > 1e-6f ? near : 1e-6f;
    // Far is kept beyond near, since the depth terms divide by their difference.
    const float fa = far > n * 1.0001f ? far : n * 1.0001f;
    Mat4 p;
    p.at(0, 0) = f / a;
    p.at(1, 1) = f;
    // w is the distance ahead (+z), so depth grows away from the camera without a mirror.
    p.at(2, 2) = (fa + n) / (fa - n);
    // With near 1 and far 3 the two terms are 2 and -3. Depth 1 gives (2 - 3) / 1 = -1, and depth
    // 3 gives (6 - 3) / 3 = 1.
    p.at(2, 3) = -2 * fa * n / (fa - n);
    p.at(3, 2) = 1;
    return p;
}

std::array<float, 9> normalMatrix(const Mat4& model) {
    // Inverse transpose of the upper 3x3 by cofactors; a degenerate scale keeps the plain matrix.
    const float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
    const float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
    const float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
    // Normals need the inverse transpose to stay perpendicular under uneven scaling. A scale of
    // (2, 1, 1) has determinant 2 and gives the diagonal 0.5, 1, 1. The results are not unit
    // length, so they need normalising before use as directions.
    const float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                             {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                             {b * f - c * e, -(a * f - c * d), a * e - b * d}};
    // Expansion along the first row, reusing its cofactors.
    const float det = a * cof[0][0] + b * cof[0][1] + c * cof[0][2];
    std::array<float, 9> out{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // (M^-1)^T = cofactor matrix / det.
            const float v = std::fabs(det) > 1e-12f ? cof[row][col] / det : model.at(row, col);
            out[col * 3 + row] = v;
        }
    return out;
}

Vec3 clipToScreen(ClipPoint clip, Vec2 screenSize) {
    // Keeps the division finite for points level with the camera, where w is 0.
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1..1 to 0..size: x / w = 0.5 on a screen 800 wide gives 0.75 * 800 = 600. The third
    // value stays as depth from -1 to 1 between near and far.
    return {(clip.x / w * 0.5f + 0.5f) * screenSize.x, (clip.y / w * 0.5f + 0.5f) * screenSize.y, clip.z / w};
}

} // namespace gloam::app
