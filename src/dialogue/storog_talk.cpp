/*
 * Plays a scripted meeting from volume to volume. TriggerTalking brings in the talking camera,
 * ActiveTalk passes a level event to StorogTalk, and Hello opens the question panel. Each question
 * hides the panel, runs its answer sequence, raises its flag and calls Check, which hands the
 * player back and arms TriggerDead only when both flags are up. Storog_DEAD makes the final swap
 * of bodies when the player leaves its volume.
 */
#include "dialogue/storog_talk.h"

#include "inventory/player_link.h"
#include "platform/content/asset_catalogue.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "puzzles/get_karusel.h"
#include "world/instruktion.h"

namespace gloam {

namespace {
// Lines: TextID and TextVoice indices.
constexpr std::size_t kHello1 = 0, kHello2 = 1, kAskName = 10, kNameAnswer = 12, kAskGirl = 11, kGirlAnswer = 6;
constexpr std::size_t kVoiceHello1 = 0, kVoiceHello2 = 1, kVoiceAskName = 2, kVoiceAskGirl = 3, kVoiceName = 4,
                      kVoiceGirl = 5;
constexpr int kGreeting = 2, kNameGesture = 1, kGirlGesture = 3;
constexpr float kFirstHello = 3, kSecondHello = 4.5f, kBeforeAnswer = 3, kNameAnswerShown = 6.5f,
                kGirlAnswerShown = 13;

using player_link::activate;

Instruktion* registryByTag(const Component& who) {
    SceneObject* o = who.engine().scene().findWithTag("INSTRUKTION");
    return o ? o->getComponent<Instruktion>() : nullptr;
}
} // namespace

void StorogTalk::awake() {
    SceneObject* subtitle = Mytext.get();
    Dialog = subtitle ? subtitle->getComponent<gloam::Text>() : nullptr;
    // The registry is looked up here by the object name INSTRUCTION, whereas TriggerTalking goes
    // by the tag INSTRUKTION; the level has to satisfy both spellings.
    SceneObject* registry = engine().scene().find("INSTRUCTION");
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
}

void StorogTalk::StartHallo() {
    startSequence(Hello());
}

Sequence StorogTalk::Hello() {
    activate(Mytext);
    gesture(kGreeting);
    // AskName speaks through this source without fetching it, so the greeting has to run first or
    // the question has no voice. The panel is opened below only after 3 + 4.5 = 7.5 seconds, which
    // keeps that order.
    MyAudio = getComponent<AudioSource>();
    say(kHello1, kVoiceHello1);
    co_await wait(kFirstHello);
    say(kHello2, kVoiceHello2);
    co_await wait(kSecondHello);
    clearText();
    activate(Quastions);
}

// Hiding the panel keeps a second question from being asked while this answer runs, and hiding its
// own button makes the question a one-time choice. The answer starts after 3 seconds and the panel
// is back after 3 + 6.5 = 9.5.
void StorogTalk::AskName() {
    activate(Quastions, false);
    activate(WhatIsYaName, false);
    say(kAskName, kVoiceAskName);
    startSequence(MyNameIs());
}

Sequence StorogTalk::MyNameIs() {
    co_await wait(kBeforeAnswer);
    gesture(kNameGesture);
    say(kNameAnswer, kVoiceName);
    co_await wait(kNameAnswerShown);
    clearText();
    activate(Quastions);
    one = true;
    Check();
}

void StorogTalk::AskGirl() {
    activate(Quastions, false);
    activate(WhereGirl, false);
    say(kAskGirl, kVoiceAskGirl);
    startSequence(DidYouSeeGirl());
}

// Same course as MyNameIs but longer: 3 + 13 = 16 seconds before the panel returns and the flag
// counts.
Sequence StorogTalk::DidYouSeeGirl() {
    co_await wait(kBeforeAnswer);
    gesture(kGirlGesture);
    MyAudio = getComponent<AudioSource>();
    say(kGirlAnswer, kVoiceGirl);
    co_await wait(kGirlAnswerShown);
    clearText();
    activate(Quastions);
    two = true;
    Check();
}

// Runs after each answer and does nothing after the first, whichever it was. Without a registry
// the player and canvases are left alone, but the camera, subtitle and TriggerDead steps still
// take place.
void StorogTalk::Check() {
    if (!one || !two) return;
    if (Instruktion* r = inst.get()) {
        activate(r->BlakWindows);
        activate(r->Player);
    }
    // By name: a talking camera called otherwise stays on.
    if (SceneObject* camera = engine().scene().find("CameraTalking")) camera->setActive(false);
    clearText();
    activate(Mytext, false);
    if (Instruktion* r = inst.get()) {
        activate(r->CanvasUI);
        activate(r->CanvasControl);
    }
    activate(TriggerDead);
}

// Term and voice numbers differ, as with the answer about the girl at term 6 and clip 5, and each
// is checked separately: a missing clip doesn't hold back the text.
void StorogTalk::say(std::size_t term, std::size_t voice) {
    if (gloam::Text* t = Dialog.get(); t && term < TextID.size()) t->text = engine().localization().text(TextID[term]);
    if (AudioSource* source = MyAudio.get(); source && voice < TextVoice.size()) source->playOneShot(TextVoice[voice]);
}

void StorogTalk::clearText() {
    if (gloam::Text* t = Dialog.get()) t->text.clear();
}

void StorogTalk::gesture(int num) {
    if (Animator* a = Storog.get()) a->setInteger("num", num);
}

void ActiveTalk::Active() {
    if (StorogTalk* talk = storog.get()) talk->StartHallo();
}

void TriggerTalking::awake() {
    inst = registryByTag(*this);
    if (!inst.get()) logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
}

void TriggerTalking::fire(Collider&) {
    Instruktion* r = inst.get();
    if (r) activate(r->BlakWindows);
    if (r) player_link::handOver(*r, r->Player);
    if (Get_Karusel::electrisity) {
        activate(Girl);
        for (const Ref<AudioSource>& source : Audio)
            if (AudioSource* s = source.get()) s->setEnabled(false);
    }
    if (r) {
        activate(r->CanvasControl, false);
        activate(r->CanvasUI, false);
    }
    // Runs even without a registry. Check later finds the camera by the name CameraTalking, so the
    // object linked here needs that name to be switched off again.
    activate(CameraTalking);
}

// Acts on leaving, not entering, and destroys its own object, so the swap happens once.
void Storog_DEAD::onTriggerExit(Collider& other) {
    if (!other.compareTag("Player")) return;
    activate(DEAD_Body);
    if (SceneObject* alive = Alive_Body.get()) alive->destroy();
    object().destroy();
}

namespace {
const bool registered = [] {
    reflect<StorogTalk>("StorogTalk", [](TypeBuilder<StorogTalk>& t) {
        t.field("Mytext", &StorogTalk::Mytext)
            .field("TriggerDead", &StorogTalk::TriggerDead)
            .field("Storog", &StorogTalk::Storog)
            .term("TextID", &StorogTalk::TextID)
            .field("TextVoice", &StorogTalk::TextVoice)
            .field("Quastions", &StorogTalk::Quastions)
            .field("WhereGirl", &StorogTalk::WhereGirl)
            .field("WhatIsYaName", &StorogTalk::WhatIsYaName)
            .op("StartHallo", &StorogTalk::StartHallo)
            .op("AskName", &StorogTalk::AskName)
            .op("AskGirl", &StorogTalk::AskGirl)
            .op("Check", &StorogTalk::Check);
    });
    reflect<ActiveTalk>("ActiveTalk", [](TypeBuilder<ActiveTalk>& t) {
        t.field("storog", &ActiveTalk::storog).op("Active", &ActiveTalk::Active);
    });
    reflect<TriggerTalking>("TriggerTalking", [](TypeBuilder<TriggerTalking>& t) {
        t.field("CameraTalking", &TriggerTalking::CameraTalking)
            .field("Girl", &TriggerTalking::Girl)
            .field("Audio", &TriggerTalking::Audio);
    });
    reflect<Storog_DEAD>("Storog_DEAD", [](TypeBuilder<Storog_DEAD>& t) {
        t.field("DEAD_Body", &Storog_DEAD::DEAD_Body).field("Alive_Body", &Storog_DEAD::Alive_Body);
    });
    return true;
}();
} // namespace

} // namespace gloam
