#pragma once
// Level 3's start: the village, the graveyard and the church. Lives on the registry object.

#include "world/level_start.h"

namespace gloam {

class Instruction_Save_3 : public LevelStart {
  public:
    void start() override;
};

} // namespace gloam
