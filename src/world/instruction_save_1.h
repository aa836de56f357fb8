#pragma once
// Level 1's start: the road and the car park.

#include "world/level_start.h"

namespace gloam {

class Instruction_Save_1 : public LevelStart {
  public:
    Ref<Instruktion> inst; // found at start
    Ref<CheckPoint> c;     // found at start

    void start() override;
};

} // namespace gloam
