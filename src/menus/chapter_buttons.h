#pragma once
// The chapter list of the menu. For now only the unlocked-chapter count, kept for the process
// and stored under "LevelOpenCount".

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class Chapter_Buttons : public Component {
  public:
    static inline std::int32_t LevelOpenCount = 0; // highest unlocked chapter, counted from 0

    static void resetStatics() { LevelOpenCount = 0; }
};

} // namespace gloam
