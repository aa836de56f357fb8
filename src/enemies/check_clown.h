#pragma once
// The player's look at the clown: while it is enabled (the volume that places the clown enables
// it), a fan of rays from the player's own node, like a monster's sight fan. A ray whose first
// hit is anything tagged "Enemy" counts as a look at the clown: the scare sound plays, the clown
// is provoked, and the check switches itself off until it is enabled again.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class AudioSource;
class ClounAgressive;
struct AudioClipDesc;

class CheckClown : public Component {
  public:
    ObjectRef Enemy;            // the clown's node, for the range test
    Ref<ClounAgressive> Clown;  // the clown to provoke
    std::int32_t rays = 6;      // per side of the fan
    std::int32_t distance = 15; // range and ray length
    float angle = 20;           // degrees
    Vec3 offset;                // ray origin offset, world axes
    bool TriggerAi = false;     // within range, provoke without a ray
    const AudioClipDesc* _clip = nullptr;
    Ref<AudioSource> _AudioSourse;

    void update() override;

    bool RayToScan();
    bool GetRaycast(Vec3 direction);

  private:
    void provoke();

    std::vector<Vec3> fan_; // reused each frame
};

} // namespace gloam
