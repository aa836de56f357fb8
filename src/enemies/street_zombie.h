#pragma once
// What the two street zombies, Zaloopa and ZombieAITown, have in common beyond the family: clips
// played by cross-fade, three agent speeds, and the chase music they switch on only when the
// monsters their rule names are not already playing it, and off only when they switched it on.

#include <string_view>

#include "enemies/chaser.h"

namespace gloam {

class Animation;
class Animator;
class ZombieAITown;

class StreetZombie : public Chaser {
  public:
    Ref<Animation> _animation;
    // This zombie has switched the chase music on.
    bool AudioChase = false;
    float speedIdle = 0; // idle and attacking
    float speedWalk = 0; // patrolling
    float speedRun = 0;  // chasing
    Ref<Animator> MusiMonstr;
    Ref<ZombieAITown> Z3; // consulted by the music rule

    // Animation events.
    void EvenEndIdle();
    void EvenEndAttack();

  protected:
    StreetZombie(const ChaserProfile& profile, std::string_view walkClip, std::string_view runClip);

    // Someone named by this zombie's rule already plays the chase music.
    virtual bool othersPlayChaseMusic() const = 0;
    virtual void idleSound() {}
    virtual void attackSound() {}

    void crossFade(std::string_view clip);

    void idleBegins() override;
    void patrolBegins() override;
    void patrolFrame() override;
    void chaseBegins() override;
    void chaseFrame() override;
    void giveUp() override;
    void attackBegins() override;
    void attackFrame() override;
    void attackEnds() override;

    std::int32_t state = 0;

  private:
    std::string_view walkClip_;
    std::string_view runClip_;
};

// Both street zombies idle five seconds, count lost sight over the whole chase and look along the
// direction to the player lifted by 180 units, as the street levels are tuned to.
inline constexpr ChaserProfile kStreetZombieProfile{
    .idleValue = 0,
    .patrolValue = 1,
    .chaseValue = 2,
    .attackValue = 3,
    .idleWait = 5.0f,
    .lostSight = LostSight::OverTheChase,
    .turnRate = 3.0f,
    .lookLift = 180.0f,
    .attackWindUp = 0.3f,
    .chaseBeforePatrolStep = false,
};

} // namespace gloam
