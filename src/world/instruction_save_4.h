#pragma once
// Level 4's start: the amusement park and the house. Lives on the registry object.

#include "world/level_start.h"

namespace gloam {

class Instruction_Save_4 : public LevelStart {
  public:
    ObjectRef AudioSorse1; // objects carrying the level's sounds
    ObjectRef AudioSorse2;
    ObjectRef AudioSorse3;

    void start() override;
};

} // namespace gloam
