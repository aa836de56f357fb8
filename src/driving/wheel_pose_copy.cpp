/*
 * Pairs visible and physics wheels by list index once, at creation, then copies each physics
 * wheel's world pose to its partner. update() reads only the built records, so changing the
 * authored lists after awake() has no effect.
 */
#include "driving/wheel_pose_copy.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void WheelPoseCopy::awake() {
    // Leaving here keeps records that code has already put in `wheels`; the clear() below would
    // drop them.
    if (wheelObject.empty() && wheelCollider.empty()) return; // built in code
    if (wheelObject.size() != wheelCollider.size())
        logWarn(typeName(), " on ", object().name(), ": ", wheelObject.size(), " wheel objects but ",
                wheelCollider.size(), " wheel colliders; the unmatched ones are left alone");
    // The shorter list sets the count, so four objects and three colliders make three pairs.
    const std::size_t pairs = std::min(wheelObject.size(), wheelCollider.size());
    wheels.clear();
    for (std::size_t i = 0; i < pairs; ++i)
        wheels.push_back({wheelObject[i], wheelCollider[i]});
}

void WheelPoseCopy::update() {
    for (const WheelData& wheel : wheels) {
        SceneObject* shown = wheel.wheelObject.get();
        const WheelCollider* physics = wheel.wheelCollider.get();
        if (!shown || !physics) continue;
        Vec3 position;
        Quat rotation;
        physics->worldPose(position, rotation);
        shown->transform().setPositionAndRotation(position, rotation);
    }
}

namespace {
const bool registered = reflect<WheelPoseCopy>("WheelPoseCopy", [](TypeBuilder<WheelPoseCopy>& t) {
    t.field("wheelObject", &WheelPoseCopy::wheelObject).field("wheelCollider", &WheelPoseCopy::wheelCollider);
});
} // namespace

} // namespace gloam
