#pragma once
// The driving level's start: records the level and applies the authored graphics setting.
// Nothing is loaded or restored on the road.

#include "world/level_start.h"

namespace gloam {

class Instruction_Save_5 : public LevelStart {
  public:
    Ref<CheckPoint> c; // authored, unused

    void start() override;
};

} // namespace gloam
