#pragma once
// The call box at the scary house: with the park's power back it lets the player in. The player
// is set down inside, the two chasers outside lose him and go back to their rounds, the outdoor
// sounds give way to the house's, and the checkpoint records that he got in. Without power it only
// says so, and stays usable.

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class AudioSource;
class Chaser;
class CheckPoint;
class DialogText;
class Instruktion;
class Swin;
class ZombieAITown;
struct AudioClipDesc;

class ButtonCall : public Component {
  public:
    // Where the call box sets the player down, facing into the house.
    static constexpr Vec3 kInsidePosition{166.1792f, 24.06f, -1197.383f};
    static constexpr Vec3 kInsideEuler{0, 90, 0};

    Ref<Instruktion> inst; // the registry, found at creation
    Ref<DialogText> text;
    std::string textId;                      // the line spoken while the power is off
    const AudioClipDesc* SoundPlayer = nullptr; // its voice
    const AudioClipDesc* SoundEnter = nullptr;
    Ref<AudioSource> Audio; // on this object, found at creation
    Ref<Swin> swin;           // the registry's Swin, taken on entering
    Ref<ZombieAITown> zombie; // the registry's Enemy_2, taken on entering
    Ref<CheckPoint> c;        // on the registry's object, found at creation
    ObjectRef AudioSorse1;    // outdoor sounds, switched off on entering
    ObjectRef AudioSorse2;
    ObjectRef AudioSorse3;    // the house's sound, switched on

    void awake() override;

    // The action button's use of the call box.
    void Getin();

  private:
    void calmChasers();
    void patrol(Chaser& monster);
};

} // namespace gloam
