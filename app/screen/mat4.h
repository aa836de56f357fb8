#pragma once
// 4x4 matrices for drawing the game's space with a graphics library that expects column-major
// matrices and a clip space whose depth runs from -1 (near) to 1 (far). The game's space and the
// camera's are both left-handed (x right, y up, z forward), so the projection keeps z's sign
// and no axis is mirrored on the way to the screen.

#include <array>

#include "platform/core/math.h"

namespace gloam::app {

struct ClipPoint {
    float x = 0, y = 0, z = 0, w = 1;
};

struct Mat4 {
    std::array<float, 16> m{}; // column-major: element (row, col) is m[col * 4 + row]

    static Mat4 identity();
    float at(int row, int col) const { return m[col * 4 + row]; }
    float& at(int row, int col) { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
    ClipPoint operator*(ClipPoint p) const;
    Vec3 transformPoint(Vec3 p) const;      // w = 1, no division
    Vec3 transformDirection(Vec3 d) const;  // w = 0
};

// Scale, then rotate, then move: an object's local space into the world.
Mat4 trsMatrix(Vec3 position, Quat rotation, Vec3 scale);
// World into the camera's space: the camera at the origin looking along +z, y up.
Mat4 viewMatrix(Vec3 cameraPosition, Quat cameraRotation);
// The camera's space into clip space, for a vertical field of view in degrees. Points straight
// ahead at `near` land at depth -1, at `far` at depth 1; x and y keep their directions.
Mat4 perspectiveMatrix(float fieldOfViewDegrees, float aspect, float near, float far);
// The upper 3x3 of the inverse transpose, for turning normals of a scaled object (column-major).
std::array<float, 9> normalMatrix(const Mat4& model);

// Clip space to the screen's pixels (origin bottom left), as a camera maps world points.
Vec3 clipToScreen(ClipPoint clip, Vec2 screenSize);

} // namespace gloam::app
