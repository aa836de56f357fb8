#pragma once
// The monster driven by an animation controller's "num": it gets up, screams and eats by its
// clips' events, and is woken by an event or a level script rather than by itself.

#include "enemies/chaser.h"

namespace gloam {

class Animator;
class AudioSource;
struct AudioClipDesc;

class MonstrAI : public Chaser {
  public:
    // Attack pulse, read by the weapon volumes tagged "Monstr_Twar".
    static inline bool pikAttakTwar = false;
    // A chase of this monster is running (GerlAI's music rule reads it).
    static inline bool MonstrChase = false;
    static void resetStatics() { pikAttakTwar = MonstrChase = false; }

    Ref<Animator> _animatorMusic;
    const AudioClipDesc* clipId = nullptr; // its own sound, replayed at each change of state
    const AudioClipDesc* clipAttack = nullptr;
    const AudioClipDesc* clipCrik = nullptr;  // scream
    const AudioClipDesc* BloodeEat = nullptr; // eating
    const AudioClipDesc* clipUP = nullptr;    // getting up

    MonstrAI();
    void awake() override;

    // Animation events.
    void EvenEndIdle();
    void EvenChase();
    void EvenAudioKrik();
    void EvenAudioEat();
    void EvenAudioUP();

  protected:
    void idleBegins() override;
    void patrolBegins() override;
    void patrolFrame() override;
    void chaseBegins() override;
    void chaseFrame() override;
    void giveUp() override;
    void attackBegins() override;
    void attackFrame() override;
    void setPulse(bool raised) override { pikAttakTwar = raised; }

  private:
    void playOwn(const AudioClipDesc* clip);
    void setNum(int value);

    Ref<Animator> _animation;
    Ref<AudioSource> _audioSourse;
    ObjectRef target;
    std::int32_t num = 0;
};

} // namespace gloam
