#pragma once
// The wolf: waits, howls when a volume cues it, and runs off to a point where it disappears.
// Each state is a sequence that ends itself once `state` no longer holds its value; the howl
// clip's event moves the wolf on.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class AudioSource;
class NavMeshAgent;

class Woolf : public Component {
  public:
    float speed = 0;       // running off
    float DistToPoint = 0; // arrival radius at Point
    ObjectRef Point;
    bool pointGo = false;   // cued: howl and leave
    bool woolf_Gas = false; // no waiting, no howl: off at once

    void awake() override;
    // Event of the "howl" clip.
    void EvenFinishVoi();

    std::int32_t stateValue() const { return state; }

  private:
    Sequence Idle();
    Sequence ToPoint_1();
    Sequence Voi();

    std::int32_t state = 0; // 0 waiting, 1 running off, 2 howling
    Ref<Animation> _animation;
    Ref<NavMeshAgent> _nawMesh;
    Ref<AudioSource> _audioSourse;
};

} // namespace gloam
