#pragma once
// The view handed back to the player after a scene camera: from the solved power panel, from
// the puzzle and hammer cameras. The level's animations and buttons call these.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class Instruktion;

class CameraExitQuest : public Component {
  public:
    void ButtonEndElectro();
    Sequence Exit();
};

class CameaQwestChanger : public Component {
  public:
    Ref<Instruktion> inst; // found at creation

    void awake() override;
    void CameraQwestOff();
    void CameraOff();
    void BlackWindow();
};

} // namespace gloam
