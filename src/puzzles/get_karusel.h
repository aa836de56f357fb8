#pragma once
// The carousel. For now only its process-wide state: whether the park has power again, which
// the world state saves and level 4's start restores.

#include "platform/core/component.h"

namespace gloam {

class Get_Karusel : public Component {
  public:
    static inline bool electrisity = false; // saved as "electrisity"

    static void resetStatics() { electrisity = false; }
};

} // namespace gloam
