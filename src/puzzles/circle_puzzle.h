#pragma once
// The ring puzzle: up to six rings that glide toward their step, the click of a turning ring,
// and the win test a moment after the last click.

#include <cstdint>
#include <vector>

#include "puzzles/disc_puzzle.h"

namespace gloam {

struct AudioClipDesc;

class CirclePuzzle : public DiscPuzzle {
  public:
    std::vector<ObjectRef> circleList;        // ring i
    std::vector<std::int32_t> circleRotation; // ring i's step, made at start
    const AudioClipDesc* drag_sound = nullptr;
    const AudioClipDesc* complete_sound = nullptr;
    float playSoundDragTime = 0; // until the next click may play
    float shakeDragTime = 0;     // until the win test

    void start() override;
    void update() override;

    void Setup() override;
    void PlayDragSound(std::int32_t value);
    void CheckWin();

    // Ring `index`'s step for a grip to read and turn; null, with a warning, for a ring it has not.
    std::int32_t* ringPosition(std::int32_t index, const Component& grip) {
        return position(circleRotation, index, grip);
    }
};

} // namespace gloam
