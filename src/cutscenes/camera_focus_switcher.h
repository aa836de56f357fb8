#pragma once
// A camera that glides between authored focus points (each an object's position and rotation).

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace gloam {

class CameraFocusSwitcher : public Component {
  public:
    float transitionSpeed = 6;
    Ref<Camera> _targetCamera; // empty: the main camera
    std::vector<ObjectRef> focusPoints;
    Vec3 targetPos;
    Quat targetRot;
    std::int32_t curPointInd = 0;

    Camera* currentCamera() const;
    bool hasFocusPoints() const { return !focusPoints.empty(); }

    // Without a transition the camera is put on the point at once.
    void SetFocusPoint(const SceneObject* point, bool useTransition);
    // The point at |index| modulo the number of points: a negative index mirrors.
    void SetFocusPoint(std::int32_t index, bool useTransition);
    void SwitchToNextFocusPoint();
    void SwitchToPrevFocusPoint();

    // Starts on the first point.
    void awake() override;
    // The glide, after everything else of the frame has moved.
    void lateUpdate() override;
};

} // namespace gloam
