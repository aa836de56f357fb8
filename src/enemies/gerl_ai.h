#pragma once
// The girl monster. She waits where the level starts her until she detects the player, walks
// both to patrol and to chase, and turns to the player faster than the others.

#include "enemies/chaser.h"

namespace gloam {

class Animation;
class Animator;
class AudioSource;
struct AudioClipDesc;

class GerlAI : public Chaser {
  public:
    // Attack pulse, read by the weapon volumes tagged "Monstr_Gerl".
    static inline bool pikAttakGerl = false;
    // A chase of the girl is running (her and MonstrAI's music rules read it).
    static inline bool GerlChase = false;
    static void resetStatics() { pikAttakGerl = GerlChase = false; }

    // The state value while she waits at the level start.
    static constexpr std::int32_t kIdleStart = 5;

    Ref<Animator> _animatorMusic;
    float speed = 0; // patrolling and chasing
    const AudioClipDesc* clipId = nullptr; // her own sound, replayed at each change of state
    const AudioClipDesc* clipAttack = nullptr;

    GerlAI();
    void awake() override;

    Sequence IdleStart();

    // Animation events.
    void EvenEndIdle();
    // 1 raises her pulse, 0 lowers it, anything else does nothing.
    void EvenPikAttack(int i);

  protected:
    void idleBegins() override;
    void patrolBegins() override;
    void patrolFrame() override;
    void chaseBegins() override;
    void chaseFrame() override;
    void giveUp() override;
    void attackBegins() override;
    void attackFrame() override;
    void setPulse(bool raised) override { pikAttakGerl = raised; }

  private:
    void playOwn(const AudioClipDesc* clip);
    void crossFade(std::string_view clip);

    Ref<Animation> _animation;
    Ref<AudioSource> _audioSourse;
    ObjectRef target;
    std::int32_t state = 0;
};

} // namespace gloam
