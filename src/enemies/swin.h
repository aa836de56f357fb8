#pragma once
// The pig monster. Its attack is timed by its clip's events rather than by itself, it speaks one
// of its two lines once per chase, and its chase music stays on while a street zombie plays it.

#include "inventory/dialog_text.h"
#include <string>
#include <vector>

#include "enemies/chaser.h"

namespace gloam {

class Animator;
class ZombieAITown;
struct AudioClipDesc;

class Swin : public Chaser {
  public:
    // Attack pulse, raised and lowered by the attack clip's events; read by the volumes tagged "Swin".
    static inline bool pikAttakTwar = false;
    // A chase of the pig is running (the street zombies' music rules read it).
    static inline bool MonstrChase = false;
    static void resetStatics() { pikAttakTwar = MonstrChase = false; }

    Ref<Animator> _animatorMusic;
    float speed = 0; // chasing
    // The level's zombies; the first one says whether the music stays on when the pig gives up.
    std::vector<Ref<ZombieAITown>> AllZombie;
    // The text line the pig speaks on (a DialogText).
    Ref<DialogText> _text;
    std::string Skormlu; // localization terms of its two lines
    std::string Plot;
    const AudioClipDesc* clipId = nullptr;   // the voice of Skormlu
    const AudioClipDesc* clipSwin = nullptr; // the voice of Plot

    Swin();
    void onEnable() override;

    Sequence Attack() override;

    // Animation events.
    void EvenEndIdle();
    void EvenChase();
    void PickAttackTrue();
    void PickAttackfalse();

    // The pig's line: shows the other one of the two each time.
    void StartTalking();
    // The term and voice of the line it showed last; empty before the first.
    const std::string& lineShown() const { return lineShown_; }
    const AudioClipDesc* voiceShown() const { return buffer; }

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
    void setNum(int value);
    void showLine(const std::string& term, const AudioClipDesc* voice);

    Ref<Animator> _animation;
    ObjectRef target;
    const AudioClipDesc* buffer = nullptr; // the voice of the line shown last
    bool StopTalking = false;              // already spoken in this chase
    std::int32_t num = 0;
    std::string lineShown_;
};

} // namespace gloam
