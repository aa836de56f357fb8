/*
 * Turns this object by mouse rotation averaged over recent frames. For an axis in use, smoothed
 * adds the input to a running total, stores the total in that axis's sample list and returns the
 * list's mean within the limits. update then rebuilds the local rotation from the pose saved in
 * awake and these means, so the limits count from the starting pose and turns do not pile up from
 * frame to frame.
 */
#include "player/smooth_mouse.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h" // completes rigidbody.h
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {
const bool registered = reflect<SmoothMouse>("SmoothMouse", [](TypeBuilder<SmoothMouse>& t) {
    t.field("axes", &SmoothMouse::axes)
        .field("sensitivityX", &SmoothMouse::sensitivityX)
        .field("sensitivityY", &SmoothMouse::sensitivityY)
        .field("minimumX", &SmoothMouse::minimumX)
        .field("maximumX", &SmoothMouse::maximumX)
        .field("minimumY", &SmoothMouse::minimumY)
        .field("maximumY", &SmoothMouse::maximumY)
        .field("rotationX", &SmoothMouse::rotationX)
        .field("rotationY", &SmoothMouse::rotationY)
        .field("frameCounter", &SmoothMouse::frameCounter);
});

// The remainder after a whole turn keeps the sign of the angle, then the limits apply.
float clampAngle(float angle, float minimum, float maximum) {
    // 370 becomes 10 and -370 becomes -10 before the limits are applied.
    return mathf::clamp(std::fmod(angle, 360.0f), minimum, maximum);
}

constexpr Vec3 kLeft{-1, 0, 0};
} // namespace

void SmoothMouse::awake() {
    if (auto* rb = getComponent<Rigidbody>()) rb->constraints |= RigidbodyConstraints::freezeRotation;
    originalRotation = transform().localRotation();
}

float SmoothMouse::smoothed(float& rotation, std::vector<float>& samples, float input, float sensitivity,
                            float minimum, float maximum) const {
    rotation += input * sensitivity;
    samples.push_back(rotation);
    // With a counter of 3, totals of 10, 20 and 30 lose the 10 and average 25.
    if (static_cast<float>(samples.size()) >= frameCounter) samples.erase(samples.begin());
    if (samples.empty()) return clampAngle(rotation, minimum, maximum); // a counter of 1 or less keeps none
    float sum = 0;
    for (float s : samples)
        sum += s;
    return clampAngle(sum / static_cast<float>(samples.size()), minimum, maximum);
}

void SmoothMouse::update() {
    const Input& input = engine().input();
    const bool x = axes != RotationAxes::MouseY;
    const bool y = axes != RotationAxes::MouseX;
    if (x)
        rotAverageX = smoothed(rotationX, rotArrayX, input.axis("Mouse X"), sensitivityX, minimumX, maximumX);
    if (y)
        rotAverageY = smoothed(rotationY, rotArrayY, input.axis("Mouse Y"), sensitivityY, minimumY, maximumY);
    Quat r = originalRotation;
    if (x) r = r * Quat::angleAxis(rotAverageX, Vec3::up());
    // Pitch comes after yaw, so it turns about the already yawed side axis and adds no roll.
    if (y) r = r * Quat::angleAxis(rotAverageY, kLeft);
    transform().setLocalRotation(r);
}

} // namespace gloam
