/*
 * Toggles a crouch that takes the capsule and the camera between standing and seated heights, and
 * plays a camera animation while the view turns. awake measures the standing heights and divides
 * them for the seated ones, so both must be at full height at that point. update then heads for
 * whichever pair the shared seat flag selects, the capsule at constant speed and the camera along
 * a damped curve.
 */
#include "player/player_additional_control.h"

#include <cmath>

#include "platform/animation/animation.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"

namespace gloam {

namespace {
const bool registered =
    reflect<PlayerAdditionalControl>("PlayerAdditionalControl", [](TypeBuilder<PlayerAdditionalControl>& t) {
        t.field("Cam", &PlayerAdditionalControl::Cam)
            .field("PlayerColl", &PlayerAdditionalControl::PlayerColl)
            .field("SeatHeightDivider", &PlayerAdditionalControl::SeatHeightDivider)
            .field("SeatingSpeed", &PlayerAdditionalControl::SeatingSpeed);
    });
const bool staticsRegistered =
    registerStaticReset("PlayerAdditionalControl", [] { PlayerAdditionalControl::resetStatics(); });

constexpr float kLookThreshold = 0.1f;
constexpr float kCamSmoothTime = 0.5f;
} // namespace

void PlayerAdditionalControl::awake() {
    Anim = getComponent<Animation>();
    if (SceneObject* cam = Cam.get()) CamHeightStand = cam->transform().localPosition().y;
    if (CapsuleCollider* coll = PlayerColl.get()) {
        PlayerCollHeightStand = coll->height;
        // The divider must not be 0; with 3, a standing height of 1.8 gives 0.6.
        PlayerCollHeightSeat = coll->height / SeatHeightDivider;
    }
    CamHeightSeat = CamHeightStand / SeatHeightDivider;
}

void PlayerAdditionalControl::update() {
    const Input& input = engine().input();
    const float dt = engine().time().deltaTime();
    if (Animation* a = Anim.get()) {
        const bool looking = std::fabs(input.axis("Vertical2")) > kLookThreshold ||
                             std::fabs(input.axis("Horizontal2")) > kLookThreshold;
        a->crossFade(looking ? "Run" : "Idle");
    }
    if (input.keyDown(Key::LeftControl)) seat = !seat;

    float target;
    CapsuleCollider* coll = PlayerColl.get();
    const float step = SeatingSpeed * dt;
    if (seat) {
        // Tested before the step, so the last step can pass the goal by less than its own length.
        if (coll && coll->height > PlayerCollHeightSeat) {
            coll->height -= step;
            // Moving by half the step keeps the foot of an upright, unscaled capsule in place:
            // losing 0.06 of height lowers the centre by 0.03.
            coll->transform().translate({0, -step * 0.5f, 0}, Space::World);
        }
        target = CamHeightSeat;
    } else {
        if (coll && coll->height < PlayerCollHeightStand) {
            coll->height += step;
            coll->transform().translate({0, step * 0.5f, 0}, Space::World);
        }
        target = CamHeightStand;
    }

    if (SceneObject* cam = Cam.get()) {
        Transform& t = cam->transform();
        // Vel carries the camera's speed between frames, so a toggle halfway reverses the motion
        // smoothly.
        const float h = mathf::smoothDamp(t.localPosition().y, target, Vel, kCamSmoothTime, dt);
        t.setLocalPosition({0, h, 0});
    }
}

} // namespace gloam
