/*
 * Places the camera relative to the car each frame, in one of two modes chosen by the static crash
 * flag. Until it is set, the camera only tracks the car; afterwards distance, height and pitch
 * grow from the values taken in start until the distance limit ends all movement.
 */
#include "cutscenes/camera_nikita.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
constexpr float kFrozenDistance = 50;
constexpr float kPullBackSpeed = 5; // units a second
constexpr float kTopHeight = 20;
constexpr float kRiseSpeed = 5;
constexpr float kLowestPitch = 50; // degrees
constexpr float kPitchSpeed = 15;  // degrees a second
} // namespace

void CameraNikita::start() {
    // The flag is static and outlives the component, so a new drive has to clear it.
    crash = false;
    visota = transform().position().y;
    povorot = transform().eulerAngles().x;
}

void CameraNikita::update() {
    const SceneObject* car = Car.get();
    if (!car) return;
    const Vec3 carAt = car->transform().position();
    if (!crash) {
        transform().setPosition({carAt.x, transform().position().y, carAt.z - rasstojanie});
        return;
    }
    // From the default distance of 10, the pull-back takes 8 seconds to reach 50 at 5 units a
    // second. After that the camera ignores the car as well.
    if (rasstojanie >= kFrozenDistance) return;
    const float dt = engine().time().deltaTime();
    rasstojanie += kPullBackSpeed * dt;
    // Height and pitch stop on their own limits, each passing its limit by less than one frame's
    // step.
    if (visota < kTopHeight) visota += kRiseSpeed * dt;
    if (povorot < kLowestPitch) povorot += kPitchSpeed * dt;
    transform().setPosition({carAt.x, visota, carAt.z - rasstojanie});
    transform().setRotation(Quat::euler(povorot, 0, 0));
}

namespace {
const bool registered = reflect<CameraNikita>("CameraNikita", [](TypeBuilder<CameraNikita>& t) {
    t.field("Car", &CameraNikita::Car).field("rasstojanie", &CameraNikita::rasstojanie);
});
const bool staticsRegistered = registerStaticReset("CameraNikita", [] { CameraNikita::resetStatics(); });
} // namespace

} // namespace gloam
