/*
 * Holds the arithmetic and lookups that disc puzzles and their grips share. Positions are plain
 * step counts that may run below zero or past a full turn; they are reduced only to be compared.
 * Angles are measured on the screen, around the point where the main camera shows the grip.
 */
#include "puzzles/disc_puzzle.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace gloam {

namespace disc {

// The remainder keeps the sign of the position: -23 % 20 is -3, and adding a turn makes it 17.
std::int32_t reduced(std::int32_t position) {
    const std::int32_t r = position % kStepsPerTurn;
    return r < 0 ? r + kStepsPerTurn : r;
}

// Steps 1, 21 and -19 count as lined up, since all three reduce to 1.
bool linedUp(const std::vector<std::int32_t>& positions) {
    if (positions.empty()) return false;
    for (std::int32_t p : positions)
        if (reduced(p) != reduced(positions.front())) return false;
    return true;
}

// The angle lies between -180 and 180. On failure `degrees` keeps its old value, so callers must
// test the result first.
bool pointerAngle(const SceneObject& grip, Vec2 pointer, float& degrees) {
    Camera* camera = Camera::main(grip.scene());
    if (!camera) {
        logDebug(grip.name(), ": no main camera to measure the pointer against");
        return false;
    }
    const Vec3 centre = camera->worldToScreenPoint(grip.transform().position());
    degrees = std::atan2(pointer.y - centre.y, pointer.x - centre.x) * kDegreesPerRadian;
    return true;
}

std::int32_t wholeDegrees(float degrees) {
    return static_cast<std::int32_t>(std::trunc(degrees));
}

} // namespace disc

AudioSource* DiscPuzzle::audioSource() const { return audioSource_.get(); }

void DiscPuzzle::takeSoundSource() { audioSource_ = object().getComponent<AudioSource>(); }

// The pointer leads into the caller's vector and is good only until that vector is resized.
std::int32_t* DiscPuzzle::position(std::vector<std::int32_t>& positions, std::int32_t index,
                                   const Component& grip) {
    if (index >= 0 && static_cast<std::size_t>(index) < positions.size())
        return &positions[static_cast<std::size_t>(index)];
    logWarn(grip.typeName(), " on ", grip.object().name(), ": disc ", index, " is not one of the ",
            positions.size(), " discs of ", typeName(), " on ", object().name());
    return nullptr;
}

} // namespace gloam
