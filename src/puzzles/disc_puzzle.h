#pragma once
// What the ring and the wheel puzzles share: discs that stand at whole steps of 18 degrees (20 to
// a turn), a sound source on the puzzle's object, a pause while the instructions are shown, and
// the listeners told when every disc shows the same step.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/notification.h"

namespace gloam {

class AudioSource;

namespace disc {
inline constexpr std::int32_t kStepDegrees = 18;
inline constexpr std::int32_t kStepsPerTurn = 20;
// Radians to degrees as the grips measure their angles.
inline constexpr float kDegreesPerRadian = 57.29578f;

// A position reduced into 0..19; a negative one counts upward, so -1 is 19.
std::int32_t reduced(std::int32_t position);
// Every position equals the first modulo a turn. No discs, nothing lined up.
bool linedUp(const std::vector<std::int32_t>& positions);
// The angle in degrees of the line from `grip` as the main camera shows it to the pointer; none
// without a main camera.
bool pointerAngle(const SceneObject& grip, Vec2 pointer, float& degrees);
// A whole number of degrees, cut toward zero.
std::int32_t wholeDegrees(float degrees);
} // namespace disc

class DiscPuzzle : public Component {
  public:
    Notification onComplete; // told when the discs line up
    bool gamePause = false;  // the instructions are shown: the discs ignore the pointer
    AudioSource* audioSource() const; // on the puzzle's own object

    virtual void Setup() = 0; // deals new positions

  protected:
    void takeSoundSource();
    // The disc's position, or null (with a warning naming the grip) for an index it has not.
    std::int32_t* position(std::vector<std::int32_t>& positions, std::int32_t index, const Component& grip);

  private:
    Ref<AudioSource> audioSource_;
};

} // namespace gloam
