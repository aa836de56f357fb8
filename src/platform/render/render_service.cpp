/*
 * Holds the screen size, at least one pixel each way, and the enabled cameras as pointers it does
 * not own.
 */
#include "platform/render/render_service.h"

#include <algorithm>

namespace gloam {

void RenderService::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RenderService::cameraEnabled(Camera& camera) {
    // Removing first prevents a duplicate and moves a camera enabled again to the end.
    std::erase(cameras_, &camera);
    cameras_.push_back(&camera);
}

void RenderService::cameraDisabled(Camera& camera) {
    std::erase(cameras_, &camera);
}

} // namespace gloam
