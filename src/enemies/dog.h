#pragma once
// The dog: runs to the player, greets him the first time they meet, follows him around, and at
// a later cue runs off to die. Its sequences keep no state value: each ends by starting the next.

#include <string>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class AudioSource;
class DialogText;
class NavMeshAgent;
struct AudioClipDesc;

class Dog : public Component {
  public:
    ObjectRef Player;
    ObjectRef pointDie; // where it runs to die
    float SpeedRun = 0;
    float SpeedRunToDie = 0;
    Ref<NavMeshAgent> _Mynavmesh;
    bool TimeToDie = false; // cued: run off and die
    ObjectRef DeadDog;      // shown at the end
    ObjectRef ColiderDog;   // destroyed at the end
    const AudioClipDesc* GavGav = nullptr;    // the bark as it runs off
    const AudioClipDesc* PrivetDog = nullptr; // the voice of the player's greeting
    Ref<DialogText> player;                   // the line that shows the greeting
    std::string TextPlayer;                   // its term

    void onEnable() override;

    Sequence Idle();
    Sequence GoToPlayer();
    Sequence Die();

    bool greeted() const { return check; }

  private:
    // The first time the dog stands by the player: its joy and his line.
    void greet();
    void setSpeed(float speed);
    Animation* clips() const;

    bool check = false; // greeted in this dog's life
};

} // namespace gloam
