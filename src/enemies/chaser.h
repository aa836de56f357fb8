#pragma once
// The chasing monsters share one design: stand idle, walk to a random patrol point, chase the
// player once he is detected, attack at close range, give up after a while without him.
//
// Every state is a timed sequence. The state value field says which state is current; a looping
// sequence tests it on each step and ends itself when it no longer holds its own value, so a
// monster changes state by starting the next state's sequence, whose first step writes the new
// value. Several sequences of one monster may run at once; each ends by its own test.
//
// This base holds what the members have in common: the authored fields, the sensing volume and
// its fan of rays, the turn toward the player, the patrol point pick, the chase music switch and
// the skeletons of the four state sequences. Each member fills in its own steps (the hooks below)
// and keeps its own names for the state value, the music controller and its copy of the player.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class AudioSource;
struct AudioClipDesc;

class Animator;
class NavMeshAgent;

// How a member counts the time without sight of the player during a chase.
enum class LostSight {
    OverTheChase, // every lost frame of the chase counts, tested at once
    Unbroken,     // only an unbroken run counts, tested on the frame after the last lost frame
};

// What tells the members apart where the skeletons are shared.
struct ChaserProfile {
    std::int32_t idleValue = 0;
    std::int32_t patrolValue = 1;
    std::int32_t chaseValue = 2;
    std::int32_t attackValue = 3;
    float idleWait = 0;       // seconds idle before patrolling or chasing again
    LostSight lostSight = LostSight::OverTheChase;
    float turnRate = 3;       // times the frame time: the share of the turn toward the player per frame
    float lookLift = 0;       // added to the vertical part of the direction looked along
    float attackWindUp = 0.3f; // seconds from the swing to the pulse
    bool chaseBeforePatrolStep = false; // a patrol starts a chase before its first step
};

class Chaser : public Component {
  public:
    // The authored fields every member has, in authoring order.
    ObjectRef PlayerTransform;
    std::vector<ObjectRef> pointPatrol;
    // The monster detects the player. Written by the sensing volume and by the levels' scripts.
    bool PlayerDetective = false;
    float distToPoint = 0;   // arrival radius at a patrol point, and attack range
    float ChaseTimeOut = 0;  // seconds without the player before a chase is given up
    std::int32_t rays = 6;   // per side of the sight fan
    std::int32_t distance = 15;
    float angle = 20;        // degrees
    Vec3 offset;             // ray origin offset from the monster, world axes
    bool TriggerAi = false;  // inside the sensing volume and in range, seen without a ray

    // The state sequences, started by the monster itself, by animation events and by the levels'
    // scripts (which may start them on a component of their own).
    virtual Sequence Idle();
    virtual Sequence Patrol();
    virtual Sequence Chase();
    virtual Sequence Attack();

    // The current state value (`state` or `num`, whichever the member calls it).
    std::int32_t stateValue() const { return state_; }
    bool turnsToPlayer() const { return rotationOBJ; }

    // Sensing: while the player is inside the sensing volume.
    void Scaner();
    bool RayToScan();
    bool GetRaycast(Vec3 direction);
    // The directions of the sight fan in the monster's own space, in casting order.
    static void fanDirections(std::int32_t rays, float angle, std::vector<Vec3>& out);
    // Casts every ray of the fan, its directions turned by `rotation`; true when any ray saw.
    template <class Ray>
    static bool castFan(std::int32_t rays, float angle, Quat rotation, std::vector<Vec3>& fan, Ray&& ray) {
        fanDirections(rays, angle, fan);
        bool seen = false;
        for (const Vec3& local : fan) seen = ray(rotation * local) || seen; // every ray is cast
        return seen;
    }

    void update() override;
    // The sensing volume around the monster.
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  protected:
    Chaser(const ChaserProfile& profile, std::int32_t& state, ObjectRef& player, Ref<Animator>& music);

    // The member's own steps.
    virtual void idleBegins() = 0;
    virtual void patrolBegins() = 0;
    virtual void patrolFrame() = 0;
    virtual void chaseBegins() = 0;
    virtual void chaseFrame() = 0;
    virtual void giveUp() = 0; // the chase ends without the player; starts the idle
    virtual void attackBegins() = 0;
    virtual void attackFrame() = 0;
    virtual void setPulse(bool raised) = 0;
    virtual void attackEnds() {} // out of range after a pulse, before the chase starts again

    // Plays a clip of the monster's own on its source, replacing what the source played.
    static void playOn(AudioSource* source, const AudioClipDesc* clip);

    // Takes the agent and the monster's own node from its object.
    void findOwnParts();
    // Starts a sequence on the monster itself; an inactive monster starts nothing.
    void begin(Sequence&& sequence);
    // Chase() if the player is detected, else Patrol().
    void chaseOrPatrol();
    // Distance from the monster's node to the player's; empty when either is gone.
    std::optional<float> distanceToPlayer() const;
    // Sends the agent after the player; false when either is gone.
    bool followPlayer();
    void setSpeed(float speed);
    void setRotationUpdating(bool on);
    // The chase music's "active".
    void setChaseMusic(bool on);

    // Shared by the family, private to it.
    bool rotationOBJ = false;
    ObjectRef MyTransform;
    Ref<NavMeshAgent> _navMesh;

  private:
    void turnToPlayer();

    const ChaserProfile& profile_;
    std::int32_t& state_;
    ObjectRef& player_;
    Ref<Animator>& music_;
    std::vector<Vec3> fan_; // reused each physics step
};

inline constexpr std::string_view kPlayerTag = "Player";
// Degrees to radians as the fan has always taken it, in single precision.
inline constexpr float kFanDegToRad = 0.017453292f;
// A pulse is raised this long.
inline constexpr float kPulseSeconds = 0.1f;

} // namespace gloam
