/*
 * Eases a camera towards a stored target pose. Selecting a focus point writes that target, and
 * lateUpdate moves the camera part of the remaining way each frame. awake seeds the target before
 * the first glide.
 */
#include "cutscenes/camera_focus_switcher.h"

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

// Resolved again on each use, so a change of main camera is picked up when no target camera is
// set.
Camera* CameraFocusSwitcher::currentCamera() const {
    if (Camera* own = _targetCamera.get()) return own;
    return Camera::main(engine().scene());
}

void CameraFocusSwitcher::SetFocusPoint(const SceneObject* point, bool useTransition) {
    if (!point) return;
    // The target is stored even for an immediate jump; otherwise lateUpdate would pull the camera
    // back to the old one. With a transition, this is all that happens here.
    targetPos = point->transform().position();
    targetRot = point->transform().rotation();
    if (Camera* camera = currentCamera(); camera && !useTransition)
        camera->transform().setPositionAndRotation(targetPos, targetRot);
}

void CameraFocusSwitcher::SetFocusPoint(std::int32_t index, bool useTransition) {
    if (focusPoints.empty()) return;
    const auto n = static_cast<std::int64_t>(focusPoints.size());
    // With three points, index 4 gives 1 and index -1 also gives 1. Widening to 64 bits first
    // keeps the absolute value of the lowest 32-bit integer representable.
    const std::int64_t at = std::llabs(static_cast<std::int64_t>(index)) % n;
    SetFocusPoint(focusPoints[static_cast<std::size_t>(at)].get(), useTransition);
}

void CameraFocusSwitcher::SwitchToNextFocusPoint() {
    ++curPointInd;
    SetFocusPoint(curPointInd, true);
}

void CameraFocusSwitcher::SwitchToPrevFocusPoint() {
    --curPointInd;
    SetFocusPoint(curPointInd, true);
}

void CameraFocusSwitcher::awake() {
    // Starting from the camera's own pose means that, with no focus points, the glide holds it
    // where it is.
    if (const Camera* camera = currentCamera()) {
        targetPos = camera->transform().position();
        targetRot = camera->transform().rotation();
    }
    SetFocusPoint(curPointInd, false);
}

void CameraFocusSwitcher::lateUpdate() {
    Camera* camera = currentCamera();
    if (!camera) return;
    // At speed 6 and a 1/60 s frame, t is 0.1, a tenth of the remaining way. A 0.2 s frame would
    // give 1.2, and the clamp stops it overshooting the target.
    const float t = mathf::clamp01(transitionSpeed * engine().time().smoothDeltaTime());
    Transform& view = camera->transform();
    view.setPositionAndRotation(Vec3::lerp(view.position(), targetPos, t), Quat::nlerp(view.rotation(), targetRot, t));
}

namespace {
const bool registered = reflect<CameraFocusSwitcher>("CameraFocusSwitcher", [](TypeBuilder<CameraFocusSwitcher>& t) {
    t.field("transitionSpeed", &CameraFocusSwitcher::transitionSpeed)
        .field("_targetCamera", &CameraFocusSwitcher::_targetCamera)
        .field("focusPoints", &CameraFocusSwitcher::focusPoints)
        .op("SwitchToNextFocusPoint", &CameraFocusSwitcher::SwitchToNextFocusPoint)
        .op("SwitchToPrevFocusPoint", &CameraFocusSwitcher::SwitchToPrevFocusPoint);
});
} // namespace

} // namespace gloam
