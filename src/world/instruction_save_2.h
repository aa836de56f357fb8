#pragma once
// Level 2's start: the hospital.

#include "world/level_start.h"

namespace gloam {

class Instruction_Save_2 : public LevelStart {
  public:
    Ref<Instruktion> inst; // found at start
    Ref<CheckPoint> c;     // found at start

    void start() override;
};

} // namespace gloam
