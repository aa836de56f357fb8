#pragma once
// The wheel puzzle: wheels dealt at random steps, a tick while one turns, and the win test
// each time a wheel is let go.

#include <cstdint>
#include <vector>

#include "puzzles/disc_puzzle.h"

namespace gloam {

struct AudioClipDesc;

class PuzzleWheel : public DiscPuzzle {
  public:
    std::vector<ObjectRef> wheel;              // wheel i
    std::vector<std::int32_t> wheel_rotation;  // wheel i's committed step, made at start
    const AudioClipDesc* tick_sound = nullptr;

    void start() override;

    void Setup() override;
    void PlayTick();
    void CheckWin();

    // Wheel `index`'s committed step for a grip; null, with a warning, for a wheel it has not.
    std::int32_t* wheelPosition(std::int32_t index, const Component& grip) {
        return position(wheel_rotation, index, grip);
    }
};

// A wheel stands upright before the puzzle camera, turned about its axis by its step.
void turnWheel(SceneObject* wheel, std::int32_t position);

} // namespace gloam
