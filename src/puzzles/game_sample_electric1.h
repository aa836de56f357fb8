#pragma once
// The level's answer to the solved power panel: the carousel runs, the puzzle camera plays its
// move, the electric box can no longer be used, and the park's power is saved.

#include <vector>

#include "platform/core/component.h"

namespace gloam {

class Animation;
class Animator;
class CheckPoint;
class Electric1;
class Instruktion;

class GameSample_Electric1 : public Component {
  public:
    std::vector<Ref<Animation>> Karusel;
    Ref<Animator> Karuselka;
    ObjectRef ZvukiKarusel;
    ObjectRef Star;
    Ref<gloam::Electric1> electric1;
    Ref<Instruktion> inst; // found by the tag "INSTRUKTION"
    ObjectRef CameraElectro;
    Ref<CheckPoint> c; // on the registry's object
    ObjectRef AudioSourseBackground;

    void start() override;
    void OnComplete();
};

} // namespace gloam
