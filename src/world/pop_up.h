#pragma once
// The chapter menu's new-game confirmation: clears the story's progress and loads the chapter.
// The unlocked chapters, the graphics setting and the saved-game marker survive a new game.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class PopUp : public Component {
  public:
    std::int32_t LevelNumber = 0; // the scene index to start
    ObjectRef LoadingImage;       // the loading screen
    ObjectRef Sound_Main;         // the menu music

    void ClearAllSave();
    void LoadLevel();
};

} // namespace gloam
