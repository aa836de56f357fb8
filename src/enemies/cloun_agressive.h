#pragma once
// The aggressive clown: placed near the player, it follows him at walking pace and keeps its
// distance, standing while he is close. Only when the player looks at it (his CheckClown) does it
// run at him and attack. Outrun to four times its standing distance, it gives up and vanishes
// (its object switched off), until a volume or the carousel places it again.
//
// Each state is a timed sequence, as the chasing monsters' are: `state` says which is current and
// a looping sequence ends itself once `state` no longer holds its value.

#include <cstdint>
#include <optional>

#include "platform/core/component.h"

namespace gloam {

class Animator;
class CheckClown;
class NavMeshAgent;

class ClounAgressive : public Component {
  public:
    // Attack pulse, read by the weapon volumes tagged "Monstr_Cloun".
    static inline bool pikAtakMonstr = false;
    static void resetStatics() { pikAtakMonstr = false; }

    ObjectRef PlayerTransform;
    Ref<CheckClown> _CheckClown; // switched off when the clown gives up
    Ref<Animator> _Animator;     // int "num": 0 standing, 2 attacking, 3 moving
    Ref<Animator> MusiMonstr;    // the level's chase music, bool "active"
    bool AudioChase = false;     // this clown has switched the chase music on
    float distToPoint = 0;       // standing distance and attack range; follows at 2x, gives up at 4x
    float speedIdle = 0;         // attacking
    float speedWalk = 0;         // following
    float speedRun = 0;          // running at the player

    // Provoked by the look check: whatever it was doing, it runs at the player.
    void StartFight();

    // The state sequences.
    Sequence Idle();  // standing
    Sequence Chase(); // following
    Sequence Attack();

    // Animation event at the end of the attack clip: follow again if the player has stepped back.
    void EvenEndAttack();

    void onEnable() override;
    void onDisable() override;
    void update() override;

    std::int32_t stateValue() const { return state; }
    bool turnsToPlayer() const { return rotationOBJ; }

  private:
    Sequence Run(); // running at the player

    void begin(Sequence&& sequence);
    std::optional<float> distanceToPlayer() const;
    bool followPlayer();
    void setSpeed(float speed);
    void setRotationUpdating(bool on);
    void setNum(int num);
    void setChaseMusic(bool on);
    // Gone until placed again: its chase music off, the level free to place a clown again.
    void vanish();

    std::int32_t state = 0; // 2 following, 3 running at the player, 4 attacking
    bool rotationOBJ = false;
    Ref<NavMeshAgent> _navMesh;
    ObjectRef MyTransform;
};

} // namespace gloam
