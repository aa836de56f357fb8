#pragma once
// A chapter's open button: starts the chapter as a new game, asking first when a game is saved.

#include <cstdint>

#include "platform/core/component.h"
#include "world/pop_up.h"

namespace gloam {

class Load_Level : public Component {
  public:
    std::int32_t LevelNumber = 0; // the chapter's scene index
    ObjectRef PopUp;              // the new-game confirmation panel
    Ref<gloam::PopUp> popUp;      // its component, taken at creation

    void awake() override;
    void loadLevel();
};

} // namespace gloam
