/*
 * Turns this object by the look pad's axes, in the way its axes setting chooses. MouseTrue is one
 * switch shared by every instance: waking any of them turns it on, and while it is clear update
 * does nothing. The clamped modes keep their angles in _rotationX and _rotationY and write them to
 * the transform, whereas MouseX turns the transform directly and uses neither the stored angles
 * nor the horizontal limits.
 */
#include "player/mous_look_sens.h"

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h" // completes rigidbody.h
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {
const bool registered = reflect<MousLookSens>("MousLookSens", [](TypeBuilder<MousLookSens>& t) {
    t.field("axes", &MousLookSens::axes)
        .field("sensitivityHor", &MousLookSens::sensitivityHor)
        .field("sensitivityVert", &MousLookSens::sensitivityVert)
        .field("minimumVert", &MousLookSens::minimumVert)
        .field("maximumVert", &MousLookSens::maximumVert)
        .field("minimumHor", &MousLookSens::minimumHor)
        .field("maximumHor", &MousLookSens::maximumHor)
        .field("_rotationX", &MousLookSens::_rotationX)
        .field("_rotationY", &MousLookSens::_rotationY);
});
const bool staticsRegistered = registerStaticReset("MousLookSens", [] { MousLookSens::resetStatics(); });
} // namespace

void MousLookSens::awake() {
    MouseTrue = true;
    // The look turns the body; physics must not.
    if (auto* rb = getComponent<Rigidbody>()) rb->constraints |= RigidbodyConstraints::freezeRotation;
}

void MousLookSens::update() {
    if (!MouseTrue) return;
    const Input& input = engine().input();
    const float h = input.axis("Horizontal2");
    const float v = input.axis("Vertical2");
    Transform& t = transform();
    switch (axes) {
    case RotationAxes::MouseX:
        t.rotate({0, h * sensitivityHor, 0});
        break;
    case RotationAxes::MouseY:
        // Input is subtracted, so a positive v lowers the angle: from 40, with v at -1 and
        // sensitivity 9, the sum is 49, held at 45.
        _rotationX = mathf::clamp(_rotationX - v * sensitivityVert, minimumVert, maximumVert);
        // Keeps the object's own local yaw and levels its roll.
        t.setLocalEulerAngles({_rotationX, t.localEulerAngles().y, 0});
        break;
    case RotationAxes::MouseXAndY:
        _rotationX = mathf::clamp(_rotationX - v * sensitivityVert, minimumVert, maximumVert);
        // The horizontal turn uses the vertical sensitivity: levels are tuned to it.
        _rotationY = mathf::clamp(_rotationY + h * sensitivityVert, minimumHor, maximumHor);
        t.setLocalEulerAngles({_rotationX, _rotationY, 0});
        break;
    }
}

} // namespace gloam
