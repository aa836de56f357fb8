/*
 * Turns the head by two input axes on each update, reading the yaw back from the head itself but
 * accumulating the pitch in rotationY, where it can be clamped.
 */
#include "player/camera_controller_touch.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"

namespace gloam {

namespace {
const bool registered =
    reflect<CameraControllerTouch>("CameraControllerTouch", [](TypeBuilder<CameraControllerTouch>& t) {
        t.field("head", &CameraControllerTouch::head)
            .field("sensitivity", &CameraControllerTouch::sensitivity)
            .field("headMinY", &CameraControllerTouch::headMinY)
            .field("headMaxY", &CameraControllerTouch::headMaxY)
            .field("rotationY", &CameraControllerTouch::rotationY);
    });
} // namespace

void CameraControllerTouch::update() {
    SceneObject* h = head.get();
    if (!h) return;
    const Input& input = engine().input();
    Transform& t = h->transform();
    const float yaw = t.localEulerAngles().y + input.axis("Mouse X") * sensitivity;
    rotationY = mathf::clamp(rotationY + input.axis("Mouse Y") * sensitivity, headMinY, headMaxY);
    // The pitch is applied negated: with sensitivity 5, an axis value of 2 takes rotationY from 35
    // to 45, clamped to 40 and applied as -40.
    t.setLocalEulerAngles({-rotationY, yaw, 0});
}

} // namespace gloam
