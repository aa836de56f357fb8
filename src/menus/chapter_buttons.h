#pragma once
// The chapter list of the menu: chapters open one by one as levels are finished. The count is
// kept for the process and stored under "LevelOpenCount".

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Chapter_Buttons : public Component {
  public:
    static inline std::int32_t LevelOpenCount = 0; // highest unlocked chapter, counted from 0

    // Element i: chapter i's open button and its locked look.
    std::vector<ObjectRef> levelOpen;
    std::vector<ObjectRef> LevelClose;

    // Opens the chapters up to the stored count; the first is always open.
    void awake() override;
    // Opens every chapter on screen; the count and the store are left as they are.
    void OpenAllLevel();

    static void resetStatics() { LevelOpenCount = 0; }

  private:
    void open(std::size_t chapter);
};

} // namespace gloam
