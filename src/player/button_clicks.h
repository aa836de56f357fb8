#pragma once
// The sounds of a screen button: one as the pointer comes over it, one as it is clicked.

#include "platform/core/component.h"

namespace gloam {

class AudioSource;
struct AudioClipDesc;

class ButtonClicks : public Component {
  public:
    Ref<AudioSource> clickSource;
    const AudioClipDesc* hoverSound = nullptr;
    const AudioClipDesc* clickSound = nullptr;

    void onPointerEnter(PointerEvent& event) override;
    void onPointerClick(PointerEvent& event) override;
};

} // namespace gloam
