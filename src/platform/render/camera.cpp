/*
 * Converts between world space and screen pixels, and picks a scene's main camera. Both directions
 * use the same transform, half-angle tangent and aspect, read anew on each call, so they follow a
 * moved camera or resized screen at once. Enabling and disabling report to the render service,
 * whose list main searches.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/render/render_service.h"

namespace gloam {

namespace {
const bool registered = reflect<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
});

// The clamp keeps the tangent positive and finite, as worldToScreenPoint divides by it. 60 degrees
// gives about 0.577.
float tanHalfFov(float fovDegrees) {
    const float fov = mathf::clamp(fovDegrees, 1e-3f, 179.0f);
    return std::tan(fov * 0.5f * kDeg2Rad);
}
} // namespace

Camera* Camera::main(Scene& scene) {
    Camera* best = nullptr;
    // Later entries were enabled more recently, so >= lets them win ties.
    for (Camera* c : scene.engine().render().enabledCameras()) {
        if (&c->object().scene() != &scene || !c->isActiveAndEnabled() || !c->compareTag("MainCamera"))
            continue;
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

void Camera::onEnable() {
    engine().render().cameraEnabled(*this);
}
void Camera::onDisable() {
    engine().render().cameraDisabled(*this);
}

float Camera::aspect() const {
    const Vec2 size = engine().render().screenSize();
    return size.x / size.y;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = t.rotation().inverse() * (world - t.position());
    const Vec2 size = engine().render().screenSize();
    const float tanHalf = tanHalfFov(fieldOfView);
    // A point level with the camera would divide by zero, so z is held 1e-6 away with its sign
    // kept. The returned depth is still the true local.z, negative behind the camera.
    const float z = std::fabs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    const float ndcX = local.x / (z * tanHalf * aspect());
    const float ndcY = local.y / (z * tanHalf);
    return {(ndcX * 0.5f + 0.5f) * size.x, (ndcY * 0.5f + 0.5f) * size.y, local.z};
}

Vec3 Camera::viewDirection(Vec2 screen) const {
    const Vec2 size = engine().render().screenSize();
    const float tanHalf = tanHalfFov(fieldOfView);
    const float ndcX = screen.x / size.x * 2 - 1;
    const float ndcY = screen.y / size.y * 2 - 1;
    // Left unnormalised with z at 1, so that scaling by a depth lands on the plane at that depth.
    // On a screen 800 wide, x of 600 gives ndcX 0.5.
    return {ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (viewDirection({screen.x, screen.y}) * screen.z);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Transform& t = transform();
    const Vec3 local = viewDirection(screen);
    // The origin uses the unnormalised vector, which puts it on the near plane; a unit vector
    // would fall short of it away from the screen's centre.
    return {t.position() + t.rotation() * (local * nearClipPlane), (t.rotation() * local).normalized()};
}

} // namespace gloam
