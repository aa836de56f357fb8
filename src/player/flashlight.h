#pragma once
// A flashlight switched by a key: its light is made from a template where the flashlight stands,
// and while on it stays there and swings after the target's heading, a little behind it.

#include "platform/core/component.h"
#include "platform/input/input.h"

namespace gloam {

class AudioSource;
struct AudioClipDesc;

class Flashlight : public Component {
  public:
    ObjectRef FlashlightTemplate;
    ObjectRef FlashlightObj; // the light made from the template at creation
    ObjectRef target;        // the beam turns after its rotation
    float Damping = 1;       // how fast it catches up, per second
    Key ActivateButton = Key::F;
    bool SwitchONAtStart = false; // and afterwards: the light is on
    const AudioClipDesc* SwitchSound = nullptr;
    float Volume = 1;
    Ref<AudioSource> Sound; // made at creation when there is a switch sound

    void awake() override;
    void update() override;

  private:
    void showLight();
};

} // namespace gloam
