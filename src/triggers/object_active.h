#pragma once
// The operations that events of a level's animations call to switch objects, sounds, a door's
// controller and a falling board. Which event calls which is the level's content.

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

struct AudioClipDesc;

class ObjectActive : public Component {
  public:
    ObjectRef Object;
    ObjectRef Object2;
    ObjectRef Object3;
    ObjectRef Object5;
    ObjectRef Object6;
    Ref<Animator> Doors;
    Ref<Rigidbody> Dosca; // the board that falls when it is let go
    Ref<AudioSource> _audio;
    const AudioClipDesc* Clip1 = nullptr; // a one-shot
    const AudioClipDesc* Clip2 = nullptr; // a loop

    void Audio1();
    void Audio2();
    void ActiveObject2(); // Object
    void ActiveObject3(); // Object2
    void ActiveObject4(); // Object3
    void ActiveObject5(); // Object5
    void DisObject();     // Object
    void DisObject6();    // Object6
    void AnimatorActive2();
    void DisAnimator();
    void ChangeAnimation();
    void RigidbodyActive();
    void Distroy();

  private:
    void enableDoors(bool enabled) const;
    AudioSource* source() const;
    void skipped(const char* step) const;
};

} // namespace gloam
