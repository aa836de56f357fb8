#pragma once
// The camera's reaction to a hit: the blood overlay flashes, the hit sounds and
// the camera shakes about where it stood for a couple of seconds.

#include "platform/core/component.h"

namespace gloam {

class Animator;
class AudioSource;
struct AudioClipDesc;

class CameraShake : public Component {
  public:
    ObjectRef ThisTransform; // the object itself, found at enabling
    float ShakeTime = 2;     // seconds
    float ShakeAmount = 3;   // radius of the random offset
    float ShakeSpeed = 2;    // rate of approach to the offset
    bool active = false;     // a shake is running
    Ref<Animator> blood;     // the overlay, found on the same object at enabling
    const AudioClipDesc* PlayerHit = nullptr;
    Ref<AudioSource> AudioPlayer; // found on the same object at enabling
    Vec3 OrigPosition;            // where the shake returns to

    // Starts a shake.
    void CamShake();

    void onEnable() override;

  private:
    Sequence shake();
};

} // namespace gloam
