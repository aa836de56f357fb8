#pragma once
// The scripted runner: once started it runs to its point and vanishes there, with a last sound.
// The clown the player's walk sets off is one; the spider, started from an event through Go, another.

#include "platform/core/component.h"

namespace gloam {

class Animator;
class AudioSource;
class NavMeshAgent;
struct AudioClipDesc;

class Clown1 : public Component {
  public:
    ObjectRef pointDie;        // where the runner goes
    float SpeedRunToDie = 0;
    Ref<NavMeshAgent> _Mynavmesh;
    Ref<Animator> _Animator;   // bool "num": running
    Ref<AudioSource> Uzas;
    const AudioClipDesc* clip = nullptr; // optional: heard as it vanishes

    // Started by the volume the player walks into.
    void go();
    Sequence Die();

  private:
    void Stop();
};

// The spider: an event starts its runner, whose run then belongs to this component.
class Go : public Component {
  public:
    Ref<Clown1> Pauk;

    void pauk();
};

} // namespace gloam
