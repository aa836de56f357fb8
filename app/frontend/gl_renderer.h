#pragma once
// Draws a frame with OpenGL 3.3: the world as the main camera sees it (lit, fogged primitives),
// then the screen's overlay. Needs a current context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gloam::app {

struct WorldFrame;
class UiBatch;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and uploads the primitives and the font; false with *error on failure.
    bool init(std::string* error);
    void draw(const WorldFrame& world, const UiBatch& overlay, int width, int height);
    // The back buffer as RGB bytes, the top row first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gloam::app
