#pragma once
// How a scripted player works the controls: the stick that walks towards a point, and the
// look pad that turns the view onto one. Plain functions of positions and rotations.

#include "platform/core/math.h"

namespace gloam::app {

// Distance seen from above (heights ignored): how close the player stands to something.
float groundDistance(Vec3 a, Vec3 b);

// The stick (x right, y forward, at most 1 long) that walks someone at `from`, facing as
// `facing` says, towards `to` on the ground; zero when they stand on it.
Vec2 stickToward(Quat facing, Vec3 from, Vec3 to);

// How far a view looking along `forward` from `from` must turn to face `to`, in degrees:
// yaw to the right, pitch up, and the whole angle between the two.
struct ViewError {
    float yaw = 0;
    float pitch = 0;
    float angle = 0;
};
ViewError viewError(Vec3 forward, Vec3 from, Vec3 to);

// The look pad that turns a view onto its target, not knowing how fast (or which way) the
// game turns for a push: each axis pushes in proportion to what is left, reverses when a push
// made things worse, and halves its push when it overshoots.
class LookSteering {
  public:
    // The pad (x: Horizontal2, y: Vertical2) for the next frame.
    Vec2 next(const ViewError& error);

  private:
    struct Axis {
        float sign = 1;
        float gain = 1.0f / 15.0f; // push per degree
        float least = 0.05f;       // pads often ignore the smallest touches
        float lastError = 0;
        float lastPush = 0;
        bool reversed = false;
        float push(float error);
    };
    Axis yaw_, pitch_;
};

} // namespace gloam::app
