#pragma once
// The pictures that fade in and out over the menu when it opens, then the backdrop behind them.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"

namespace gloam {

class Splashes : public Component {
  public:
    bool useSplashScreen = true;
    ObjectRef splashesContent; // its own picture is the backdrop, those under it the splashes
    std::vector<Ref<Image>> splashes; // filled at creation
    float splashStayDiration = 3;     // seconds a splash stays fully shown
    float splashCrossFadeTime = 1;    // seconds of each fade

    void awake() override;
    void ExitGame();

    Sequence PlayAllSplashes();
};

} // namespace gloam
