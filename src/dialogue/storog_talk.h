#pragma once
// The watchman: met once in the park. A volume takes the player over and switches to the talking
// camera; he greets the player, answers two questions (each asked once, in either order), and
// when both are answered hands the player back and arms the volume where he is later found dead.

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/graphic.h"
#include "triggers/trigger_volume.h"

namespace gloam {

class Instruktion;

class StorogTalk : public Component {
  public:
    ObjectRef Mytext;      // the subtitle object
    ObjectRef TriggerDead; // armed when the talk ends
    Ref<Animator> Storog;  // "num": 2 greeting, 1 the name answer, 3 the girl answer
    std::vector<std::string> TextID;           // 13 terms
    std::vector<const AudioClipDesc*> TextVoice; // 6 clips
    ObjectRef Quastions;                       // the question buttons' panel
    ObjectRef WhereGirl;
    ObjectRef WhatIsYaName;
    Ref<AudioSource> MyAudio;
    Ref<gloam::Text> Dialog;
    Ref<Instruktion> inst;
    bool one = false; // the name was answered
    bool two = false; // the girl question was answered

    void awake() override;
    void StartHallo();
    void AskName();
    void AskGirl();
    void Check();

    Sequence Hello();
    Sequence MyNameIs();
    Sequence DidYouSeeGirl();

  private:
    void say(std::size_t term, std::size_t voice);
    void clearText();
    void gesture(int num);
};

// The level's event, once the talking camera is on, starts the greeting.
class ActiveTalk : public Component {
  public:
    Ref<StorogTalk> storog;

    void Active();
};

class TriggerTalking : public TriggerVolume {
  public:
    ObjectRef CameraTalking;
    ObjectRef Girl;                   // there when the power is back
    std::vector<Ref<AudioSource>> Audio; // silent when the power is back
    Ref<Instruktion> inst;

    TriggerTalking() : TriggerVolume(kPlayer) {}
    void awake() override;

  protected:
    void fire(Collider& other) override;
};

// Leaving it, the player has passed the watchman's body.
class Storog_DEAD : public Component {
  public:
    ObjectRef DEAD_Body;
    ObjectRef Alive_Body;

    void onTriggerExit(Collider& other) override;
};

} // namespace gloam
