#pragma once
// One segment of the night road. The car stays at the origin and the road comes to it: every
// physics step each segment moves back by `plusSpeed` along z while the road is moving.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class RoadMooving : public Component {
  public:
    static constexpr float kStepDistance = 0.8f; // per physics step

    static inline float speed = 0;      // the z just given to the last segment moved
    static inline float plusSpeed = 0;  // how far a segment moves each physics step
    static inline bool mooving = false; // false after a crash: road and car stop for good

    std::vector<ObjectRef> Blocks; // the obstacles riding on this segment

    void awake() override;
    void fixedUpdate() override;

    static void resetStatics();
};

} // namespace gloam
