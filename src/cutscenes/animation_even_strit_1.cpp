/*
 * Carries out named events on scene objects: playing clips through the object's own audio source,
 * switching referenced objects and components, handing control back after a cutscene, and saving
 * the end of a level. The operations are reached through the reflection table and share the
 * references set on the component. awake has to run first, because the sounds and the level end
 * use the audio source and checkpoint it stores. The Instruktion component is not stored but found
 * by tag on each call that needs it. A missing reference skips its step, in some cases with a log
 * line.
 */
#include "cutscenes/animation_even_strit_1.h"

#include <string_view>

#include "menus/chapter_buttons.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera_effects.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam {

namespace {
constexpr int kDrivingLevel = 5; // the drive has no registry, no checkpoint and no inventory
// One tag serves two lookups: awake takes the CheckPoint from the tagged object and registry()
// takes the Instruktion, so both components are expected on that object.
constexpr std::string_view kRegistryTag = "INSTRUKTION";
constexpr std::string_view kPlayerPoseKey = "player";
constexpr std::string_view kMapMarkerKey = "GPS_num";

void setActive(const ObjectRef& o, bool active) {
    if (SceneObject* obj = o.get()) obj->setActive(active);
}

// Only switches on. The reference is resolved at the moment of the call, and an empty one is
// skipped without a log line.
template <class C> void enable(const Ref<C>& c) {
    if (C* component = c.get()) component->setEnabled(true);
}

// The initialiser does the registration while the program's statics are set up; the bool only
// gives it a place to run. Clip events find operations by these strings, so a spelling changed
// here no longer matches the events that use it. The inst and _audioSourse members are left out
// because awake fills them.
const bool registered =
    reflect<AnimationEvenStrit_1>("AnimationEvenStrit_1", [](TypeBuilder<AnimationEvenStrit_1>& t) {
        using A = AnimationEvenStrit_1;
        t.field("_audioClip1", &A::_audioClip1)
            .field("_audioClip2", &A::_audioClip2)
            .field("_audioClip3", &A::_audioClip3)
            .field("_audioClip4", &A::_audioClip4)
            .field("_audioClip5", &A::_audioClip5)
            .field("_audioClip6", &A::_audioClip6)
            .field("volume_1", &A::volume_1)
            .field("volume_2", &A::volume_2)
            .field("volume_3", &A::volume_3)
            .field("volume_4", &A::volume_4)
            .field("volume_5", &A::volume_5)
            .field("volume_6", &A::volume_6)
            .field("ColliderEnable", &A::ColliderEnable)
            .field("ObjectActive_1", &A::ObjectActive_1)
            .field("ObjectActive_2", &A::ObjectActive_2)
            .field("ObjOneActive", &A::ObjOneActive)
            .field("_animatorActive", &A::_animatorActive)
            .field("Level", &A::Level)
            .field("NextLevel", &A::NextLevel)
            .op("FalseAudioSourse", &A::FalseAudioSourse)
            .op("AudioEven_1", &A::AudioEven_1)
            .op("AudioEven_2", &A::AudioEven_2)
            .op("AudioEven_3", &A::AudioEven_3)
            .op("AudioEven_4", &A::AudioEven_4)
            .op("AudioEven_5", &A::AudioEven_5)
            .op("AudioEven_6", &A::AudioEven_6)
            .op("CheckPoint", &A::CheckPoint)
            .op("ThisObjectFalse", &A::ThisObjectFalse)
            .op("ObjActive_1TrueFalse", &A::ObjActive_1TrueFalse)
            .op("ObjActive_2TrueFalse", &A::ObjActive_2TrueFalse)
            .op("OneObjectActive", &A::OneObjectActive)
            .op("OneDisActive", &A::OneDisActive)
            .op("TwoObjectsDisacrtive", &A::TwoObjectsDisacrtive)
            .op("EnableBoxCollider", &A::EnableBoxCollider)
            .op("AnimatorActive", &A::AnimatorActive)
            .op("PuzzleComplite", &A::PuzzleComplite)
            .op("PuzzleCompliteScene4", &A::PuzzleCompliteScene4)
            .op("MorgueProbujdenie", &A::MorgueProbujdenie)
            .op("Broken_Glass_Effect", &A::Broken_Glass_Effect);
    });
} // namespace

// The audio source is taken before the driving-level return, so event sounds work in that level
// too, while inst stays empty there.
void AnimationEvenStrit_1::awake() {
    _audioSourse = getComponent<AudioSource>();
    if (inDrivingLevel()) return;
    if (SceneObject* o = engine().scene().findWithTag(kRegistryTag))
        inst = o->getComponent<gloam::CheckPoint>();
}

// Disables the component and leaves its object active, so the other operations here can still be
// called on it.
void AnimationEvenStrit_1::FalseAudioSourse() {
    if (AudioSource* source = _audioSourse.get()) source->setEnabled(false);
}

void AnimationEvenStrit_1::AudioEven_1() {
    playOneShot(_audioClip1, volume_1);
}
void AnimationEvenStrit_1::AudioEven_2() {
    playOneShot(_audioClip2, volume_2);
}
void AnimationEvenStrit_1::AudioEven_3() {
    playOneShot(_audioClip3, volume_3);
}
void AnimationEvenStrit_1::AudioEven_4() {
    playOneShot(_audioClip4, volume_4);
}
void AnimationEvenStrit_1::AudioEven_5() {
    playOneShot(_audioClip5, volume_5);
}
void AnimationEvenStrit_1::AudioEven_6() {
    playOneShot(_audioClip6, volume_6);
}

void AnimationEvenStrit_1::CheckPoint() {
    // The batch is opened before the first write, so the resume level, the chapter count and the
    // removals below all belong to it, along with whatever the checkpoint writes to the same
    // store.
    SaveStore& store = engine().saveStore();
    // One save: a level end cut short must not leave the next level with this level's position.
    SaveStore::Batch batch(store);
    store.setInt(kLastLevelKey, NextLevel);
    // The count in memory is only read when the chapter list opens; raising a stale one would
    // lock chapters unlocked in an earlier run.
    if (auto stored = store.getInt(kLevelOpenCountKey); stored && *stored > Chapter_Buttons::LevelOpenCount)
        Chapter_Buttons::LevelOpenCount = *stored;
    // Adds one at most, and only when this level lies beyond the count. With 3 stored, 1 in memory
    // and Level 4, memory is first raised to 3, then to 4, and 4 is written. Replaying Level 2
    // with a count of 4 changes nothing.
    if (Chapter_Buttons::LevelOpenCount < Level) {
        ++Chapter_Buttons::LevelOpenCount;
        store.setInt(kLevelOpenCountKey, Chapter_Buttons::LevelOpenCount);
    }
    store.remove(kPlayerPoseKey);
    // inst is empty by design in the driving level, so this test keeps the warning below for
    // levels where a checkpoint is expected.
    if (!inDrivingLevel()) {
        if (gloam::CheckPoint* checkpoint = inst.get()) {
            // Clearing has to come before saving, or the slots would be saved with what they still
            // hold.
            checkpoint->inventarClear();
            checkpoint->Save_Inventr();
        } else {
            logWarn("AnimationEvenStrit_1 on ", object().name(),
                    ": no CheckPoint on an object tagged INSTRUKTION; the slots go on to the next level");
        }
    }
    if (store.has(kMapMarkerKey)) store.remove(kMapMarkerKey);
    // Nothing above counts as saved until the commit succeeds. A failure is logged and not
    // returned, so callers cannot tell it from success.
    if (!batch.commit())
        logError("AnimationEvenStrit_1 on ", object().name(), ": the end of the level was not saved");
}

void AnimationEvenStrit_1::ThisObjectFalse() {
    object().setActive(false);
}

void AnimationEvenStrit_1::ObjActive_1TrueFalse(std::int32_t i) {
    if (i == 0 || i == 1) setActive(ObjectActive_1, i == 1);
}

void AnimationEvenStrit_1::ObjActive_2TrueFalse(std::int32_t i) {
    if (i == 0 || i == 1) setActive(ObjectActive_2, i == 1);
}

void AnimationEvenStrit_1::OneObjectActive() {
    setActive(ObjOneActive, true);
}
void AnimationEvenStrit_1::OneDisActive() {
    setActive(ObjOneActive, true);
}

// ObjectActive_2 is not touched here; the pair is ObjOneActive and ObjectActive_1.
void AnimationEvenStrit_1::TwoObjectsDisacrtive() {
    setActive(ObjOneActive, false);
    setActive(ObjectActive_1, false);
}

void AnimationEvenStrit_1::EnableBoxCollider() {
    enable(ColliderEnable);
}
void AnimationEvenStrit_1::AnimatorActive() {
    enable(_animatorActive);
}

// The map flag is read when the event fires, not when the level loads, so a map picked up in
// between counts. The scene 4 variant differs only in the flag it passes.
void AnimationEvenStrit_1::PuzzleComplite() {
    afterPuzzleCamera(SaveItems::map_1);
}
void AnimationEvenStrit_1::PuzzleCompliteScene4() {
    afterPuzzleCamera(SaveItems::map4);
}

// Unlike afterPuzzleCamera, this shows no black window, switches no camera off and leaves the map
// button alone, but it does bring back ImageCEL.
void AnimationEvenStrit_1::MorgueProbujdenie() {
    Instruktion* r = registry();
    if (!r) return;
    for (const ObjectRef* o : {&r->Player, &r->UI_Inventar, &r->UI_Option, &r->CanvasControl,
                               &r->UI_Button_Sprint, &r->BarHP, &r->ImageCEL})
        setActive(*o, true);
}

// Enables the effect component without activating the object that carries it; if that object is
// inactive, OneObjectActive has to be called as well.
void AnimationEvenStrit_1::Broken_Glass_Effect() {
    SceneObject* o = ObjOneActive.get();
    if (!o) return;
    if (BrokenGlass* glass = o->getComponent<BrokenGlass>())
        glass->setEnabled(true);
    else
        logDebug("AnimationEvenStrit_1 on ", object().name(), ": ", o->name(), " has no BrokenGlass");
}

void AnimationEvenStrit_1::playOneShot(const AudioClipDesc* clip, float volumeScale) {
    if (AudioSource* source = _audioSourse.get())
        source->playOneShot(clip, volumeScale);
    else
        logDebug("AnimationEvenStrit_1 on ", object().name(), ": no AudioSource for an event sound");
}

// Often called by the puzzle camera's own clip: the camera goes off midway and the rest still runs.
void AnimationEvenStrit_1::afterPuzzleCamera(bool mapInHand) {
    Instruktion* r = registry();
    if (!r) return;
    setActive(r->BlakWindows, true);
    // The player goes on before the puzzle camera goes off, so there is no step at which both have
    // been switched off.
    setActive(r->Player, true);
    setActive(r->CameraPuzzleComplite, false);
    setActive(r->UI_Inventar, true);
    setActive(r->UI_Option, true);
    setActive(r->CanvasControl, true);
    enable(r->PuzzleBoxCollider);
    setActive(r->UI_Button_Sprint, true);
    setActive(r->BarHP, true);
    // A false flag leaves the button as it is; it does not hide it.
    if (mapInHand) setActive(r->UI_Button_Map, true);
}

bool AnimationEvenStrit_1::inDrivingLevel() const {
    return engine().scenes().activeSceneIndex() == kDrivingLevel;
}

// Searches the scene again on every call, so no pointer is kept between events. The result is not
// owned and may be null, and both callers return at once in that case. A missing object and a
// missing component give the same warning.
Instruktion* AnimationEvenStrit_1::registry() const {
    SceneObject* o = engine().scene().findWithTag(kRegistryTag);
    Instruktion* r = o ? o->getComponent<Instruktion>() : nullptr;
    if (!r)
        logWarn("AnimationEvenStrit_1 on ", object().name(),
                ": no Instruktion on an object tagged INSTRUKTION");
    return r;
}

} // namespace gloam
