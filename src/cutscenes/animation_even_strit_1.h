#pragma once
// The level event script: the receiver the levels put on animated objects, cutscene cameras among
// them. Events of their clips call its operations by name: event sounds, objects and components
// switched on and off, control handed back after the puzzle and morgue cutscenes, the cracked
// screen, and the end of a level, which other components also call directly.

#include <cstdint>

#include "platform/core/component.h"

namespace gloam {

class Animator;
class AudioSource;
class BoxCollider;
class CheckPoint;
class Instruktion;
struct AudioClipDesc;

class AnimationEvenStrit_1 : public Component {
  public:
    const AudioClipDesc* _audioClip1 = nullptr;
    const AudioClipDesc* _audioClip2 = nullptr;
    const AudioClipDesc* _audioClip3 = nullptr;
    const AudioClipDesc* _audioClip4 = nullptr;
    const AudioClipDesc* _audioClip5 = nullptr;
    const AudioClipDesc* _audioClip6 = nullptr;
    float volume_1 = 1; // volume scale of each clip
    float volume_2 = 1;
    float volume_3 = 1;
    float volume_4 = 1;
    float volume_5 = 1;
    float volume_6 = 1;
    Ref<BoxCollider> ColliderEnable;
    ObjectRef ObjectActive_1;
    ObjectRef ObjectActive_2;
    ObjectRef ObjOneActive; // also carries the broken-glass effect
    Ref<Animator> _animatorActive;
    std::int32_t Level = 0;     // this level's number, for the chapter unlock
    std::int32_t NextLevel = 0; // the level to resume after this one

    // The level's checkpoint, taken at creation; empty in the driving level, which has none.
    Ref<gloam::CheckPoint> inst;

    void awake() override;

    void FalseAudioSourse();
    void AudioEven_1();
    void AudioEven_2();
    void AudioEven_3();
    void AudioEven_4();
    void AudioEven_5();
    void AudioEven_6();
    // The end of the level, as one save: the next level to resume, one more chapter unlocked, no
    // saved position, empty slots (but in the driving level), no map marker.
    void CheckPoint();
    void ThisObjectFalse();
    void ObjActive_1TrueFalse(std::int32_t i); // 1 activates, 0 deactivates, anything else nothing
    void ObjActive_2TrueFalse(std::int32_t i);
    void OneObjectActive();
    void OneDisActive(); // activates too: the levels' events rely on it
    void TwoObjectsDisacrtive();
    void EnableBoxCollider();
    void AnimatorActive();
    // The player back after the solved-puzzle camera; the map button as the level's map flag says.
    void PuzzleComplite();
    void PuzzleCompliteScene4();
    void MorgueProbujdenie();
    void Broken_Glass_Effect();

  private:
    void playOneShot(const AudioClipDesc* clip, float volumeScale);
    void afterPuzzleCamera(bool mapInHand);
    bool inDrivingLevel() const;
    Instruktion* registry() const;

    Ref<AudioSource> _audioSourse;
};

} // namespace gloam
