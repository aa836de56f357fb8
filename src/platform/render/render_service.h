#pragma once
// The screen the game draws to (its size in pixels) and the cameras that could draw it.
// The front end sets the size from its window; headless runs keep the default.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace gloam {

class Camera;

class RenderService {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // A size below one pixel is taken as one pixel.
    void setScreenSize(int width, int height);

    // Cameras that are enabled and active, in the order they were last enabled.
    const std::vector<Camera*>& enabledCameras() const { return cameras_; }

private:
    friend class Camera;
    void cameraEnabled(Camera& camera);
    void cameraDisabled(Camera& camera);

    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    std::vector<Camera*> cameras_;
};

} // namespace gloam
