#pragma once
// Image effects that sit on a camera's object; the front end draws the enabled ones over that
// camera's picture. Switching one is switching the component.

#include "platform/core/component.h"

namespace gloam {

// Contrast and colour lift of the whole picture.
class ImageEnhancement : public Component {
public:
    float intensity = 1;
};

// Grain and scratches of old film.
class FilmNoise : public Component {
public:
    float grainIntensity = 0.5f;
    float scratchIntensity = 0.5f;
};

// Cracks across the screen.
class BrokenGlass : public Component {
public:
    float intensity = 1;
};

// Blood at the screen's edges. The amount is process-wide: hits add to it and it fades by
// `fadePerSecond` while an enabled effect runs; the minimum is always shown.
class ScreenBlood : public Component {
public:
    static inline float bloodAmount = 0;
    static inline float minBloodAmount = 0;
    static void resetStatics();

    float fadePerSecond = 0.25f;

    // What is drawn this frame, 0 to 1.
    static float shownAmount();

    void update() override;
};

} // namespace gloam
