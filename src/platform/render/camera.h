#pragma once
// A perspective camera. Screen space has its origin at the bottom left, y up, in pixels of the
// render service's screen; the camera's view covers the whole screen.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace gloam {

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    float depth = 0; // among cameras that draw, the highest is drawn last

    // The enabled camera on an active object tagged "MainCamera" with the highest depth; on a tie,
    // the one enabled most recently. Null when there is none.
    static Camera* main(Scene& scene);

    float aspect() const;
    // x, y in screen pixels; z the distance in front of the camera along its forward axis.
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The point at screen (x, y) lying z in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near clip plane through the screen point.
    Ray screenPointToRay(Vec2 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    Vec3 viewDirection(Vec2 screen) const; // camera space, z = 1
};

} // namespace gloam
