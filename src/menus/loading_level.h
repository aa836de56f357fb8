#pragma once
// The loading screen. For now only the scene index the menu hands over to it.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class LoadingLevel : public Component {
  public:
    static inline std::int32_t LevelNumber = 0;

    static void resetStatics() { LevelNumber = 0; }
};

} // namespace gloam
