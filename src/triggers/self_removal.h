#pragma once
// Objects that remove themselves: after a while (a spent effect, a passing scare), or at once
// (what is only in the level for demonstrations).

#include "platform/core/component.h"

namespace gloam {

class destroyAfter : public Component {
  public:
    float destroyTime = 5; // seconds
    float timer = 0;       // seconds so far

    void update() override;
};

class demo : public Component {
  public:
    void awake() override;
};

} // namespace gloam
