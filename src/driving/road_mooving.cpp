#include "driving/road_mooving.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"

namespace gloam {

void RoadMooving::awake() {
    // A new drive starts moving, whatever the last one ended with.
    plusSpeed = kStepDistance;
    mooving = true;
}

void RoadMooving::fixedUpdate() {
    if (!mooving) return;
    const Vec3 at = transform().position();
    speed = at.z - plusSpeed;
    transform().setPosition({at.x, at.y, speed});
}

void RoadMooving::resetStatics() {
    speed = 0;
    plusSpeed = 0;
    mooving = false;
}

namespace {
const bool registered = reflect<RoadMooving>("RoadMooving", [](TypeBuilder<RoadMooving>& t) {
    // The shared speeds are fields too, for the obstacles that stop the road by name.
    t.field("Blocks", &RoadMooving::Blocks)
        .staticField("speed", &RoadMooving::speed)
        .staticField("plusSpeed", &RoadMooving::plusSpeed)
        .staticField("mooving", &RoadMooving::mooving);
});
const bool staticsRegistered = registerStaticReset("RoadMooving", [] { RoadMooving::resetStatics(); });
} // namespace

} // namespace gloam
