#pragma once
// The action button. For now only its process-wide state, which the world state saves and the
// level starts read; the button's actions come with the interaction ray.

#include "platform/core/component.h"

namespace gloam {

class ButtonMain : public Component {
  public:
    static inline bool mapPoluchena = false; // this level's map is in hand; not saved
    static inline bool chastPuzzle = false;  // the puzzle part was placed; not saved
    static inline bool GetGirl = false;      // the girl was found; saved as "GetGirl"

    static void resetStatics();
};

} // namespace gloam
