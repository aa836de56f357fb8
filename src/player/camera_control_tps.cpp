/*
 * Places the camera behind the followed object on each late update. The camera's own heading gives
 * the direction, distance and height give the point, and a linecast pulls that point in when
 * something stands between. Pitch is then clamped and applied, and the position is either set at
 * once or approached gradually.
 */
#include "player/camera_control_tps.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace gloam {

namespace {
constexpr EnumEntry kSwitchNames[] = {{"Disabled", 0}, {"Enabled", 1}};

const bool registered = reflect<CameraControlTPS>("CameraControlTPS", [](TypeBuilder<CameraControlTPS>& t) {
    t.field("distance", &CameraControlTPS::distance)
        .field("height", &CameraControlTPS::height)
        .field("minY", &CameraControlTPS::minY)
        .field("maxY", &CameraControlTPS::maxY)
        .field("inversionY", &CameraControlTPS::inversionY)
        .field("smooth", &CameraControlTPS::smooth)
        .field("speed", &CameraControlTPS::speed)
        .field("rotationY", &CameraControlTPS::rotationY);
});
} // namespace

std::span<const EnumEntry> enumEntries(InversionY) {
    return kSwitchNames;
}
std::span<const EnumEntry> enumEntries(Smooth) {
    return kSwitchNames;
}

void CameraControlTPS::awake() {
    player = engine().scene().findWithTag("Player");
    object().setTag("MainCamera");
}

void CameraControlTPS::lateUpdate() {
    SceneObject* p = player.get();
    if (!p) return;
    Transform& t = transform();
    const Vec3 from = p->transform().position();
    const Vec3 ahead = t.rotation() * Vec3::forward();

    Vec3 target = from - ahead * distance;
    const float y = from.y + height;
    // The height ignores the camera's pitch, which therefore affects only the horizontal gap: at
    // 60 degrees a distance of 5 leaves 2.5.
    target.y = y;
    if (auto hit = engine().physics().linecast(from, target)) {
        // An obstacle hit 2 units from the player puts the camera 2 units back along its view
        // instead of the full distance; the height is then restored.
        target = from - ahead * Vec3::distance(from, hit->point);
        target.y = y;
    }

    // Limits count as magnitudes: 15 and -15 both mean the same bound.
    rotationY = mathf::clamp(rotationY, -std::fabs(minY), std::fabs(maxY));
    const float s = inversionY == InversionY::Enabled ? 1.0f : -1.0f;
    t.setLocalEulerAngles({rotationY * s, t.localEulerAngles().y, 0});

    // Smoothing covers a share of the remaining way per frame: at speed 8 and 1/60 s, about 13
    // percent.
    if (smooth == Smooth::Disabled)
        t.setPosition(target);
    else
        t.setPosition(Vec3::lerp(t.position(), target, speed * engine().time().deltaTime()));
}

} // namespace gloam
