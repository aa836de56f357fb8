#pragma once
// The night road's manager. The road is a ring of segments: whenever the front segment has come
// up to the car, the rearmost one is moved in front of it and its obstacles are scattered again.
// When the drive's time is over, one last empty segment is laid and the car says its last line;
// when that segment reaches the car the drive ends on the to-be-continued screen. The pause
// button stops time and the level's sounds.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace gloam {

class Instance : public Component {
  public:
    ObjectRef currectRoad; // the front segment
    ObjectRef ToBeContiue;
    ObjectRef ButtonOption; // the pause button
    ObjectRef PanelOption;  // the pause panel
    ObjectRef NewRoad;      // the segment just moved to the front
    float blockLength = 0;  // a segment's length along z
    bool creat = false;
    bool finish = false;                 // the drive's time is over
    bool finishtotal = false;            // the last segment is laid
    float Timer = 0;                     // seconds of drive left
    std::vector<Ref<Animator>> Allsound; // the ending's sounds
    ObjectRef Zvuki;                     // the level's sounds, silent during a pause
    ObjectRef finalobj;
    std::vector<ObjectRef> CurrentBlocks; // the other segments, rearmost first
    ObjectRef Car;                        // kept for the level's data

    void update() override;
    void lateUpdate() override;

    void KeyOption();
    void KeyContinue();

  private:
    void SpawnRoads();
    void SpawnBlocks();
    void FinishBlock();
    // Moves the rearmost segment in front of the current one; false when there is none to move.
    bool layNextSegment();
    void endDrive();
    Sequence Final();

    bool ended_ = false;
    bool warned_ = false;
};

} // namespace gloam
