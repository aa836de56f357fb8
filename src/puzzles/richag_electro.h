#pragma once
// The electric chair's lever: each pull switches the chair on or off, with its sound; the first
// switch-on drops the key, and only the first.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class Animator;
class AudioSource;
struct AudioClipDesc;

class RichagElectro : public Component {
  public:
    Ref<Animator> chiar;                 // bool "num": switched on
    Ref<AudioSource> zombi;              // the chair's sound
    const AudioClipDesc* zzzz = nullptr; // while switched on
    const AudioClipDesc* idle = nullptr; // while switched off
    ObjectRef Key;                       // inactive until the first switch-on
    bool check = false;                  // the lever is down: the chair is on
    bool key = false;                    // the key has dropped

    // The action button's electric-lever action.
    void Karutin();
    Sequence PullPush();

  private:
    void switchChair(bool on);
};

} // namespace gloam
