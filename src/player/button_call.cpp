/*
 * Carries out one use of the call box: Getin either speaks a refusal and returns, or performs the
 * whole entry. awake gathers the registry, the checkpoint and the audio source, while the two
 * chasers are taken from the registry only on entry. The entry runs through sound and screen, the
 * player's controls and position, the chasers and the ambient sounds, and records progress last.
 * The chasers' new patrols run as sequences of this component.
 */
#include "player/button_call.h"

#include "enemies/swin.h"
#include "enemies/zombie_ai_town.h"
#include "inventory/dialog_text.h"
#include "inventory/items.h"
#include "inventory/player_link.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "puzzles/get_karusel.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/named_components.h"
#include "world/save_items.h"

namespace gloam {

namespace {

constexpr std::string_view kRegistryTag = "INSTRUKTION";

const bool registered = reflect<ButtonCall>("ButtonCall", [](TypeBuilder<ButtonCall>& t) {
    t.field("inst", &ButtonCall::inst)
        .field("text", &ButtonCall::text)
        .term("textId", &ButtonCall::textId)
        .field("SoundPlayer", &ButtonCall::SoundPlayer)
        .field("SoundEnter", &ButtonCall::SoundEnter)
        .field("Audio", &ButtonCall::Audio)
        .field("swin", &ButtonCall::swin)
        .field("zombie", &ButtonCall::zombie)
        .field("c", &ButtonCall::c)
        .field("AudioSorse1", &ButtonCall::AudioSorse1)
        .field("AudioSorse2", &ButtonCall::AudioSorse2)
        .field("AudioSorse3", &ButtonCall::AudioSorse3)
        .op("Getin", &ButtonCall::Getin);
});

// Gives null both for an empty reference and for an object without the component, so callers need
// only one check.
template <class T> T* componentOn(const ObjectRef& o) {
    SceneObject* obj = o.get();
    return obj ? obj->getComponent<T>() : nullptr;
}

void switchOffMusic(Animator* music) {
    if (music) music->setBool("active", false);
}

} // namespace

void ButtonCall::awake() {
    // Without a tagged object, inst and c keep what was authored, and Getin later warns if inst is
    // empty.
    if (SceneObject* reg = object().scene().findWithTag(kRegistryTag)) {
        inst = reg->getComponent<Instruktion>();
        c = reg->getComponent<CheckPoint>();
    }
    Audio = getComponent<AudioSource>();
}

void ButtonCall::Getin() {
    if (!Get_Karusel::electrisity) {
        if (DialogText* line = text.get()) line->startLine(textId, SoundPlayer);
        return;
    }
    Instruktion* reg = inst.get();
    if (!reg) {
        logWarn(object().name(), ": ButtonCall found no registry tagged ", kRegistryTag, ", so nobody gets in");
        return;
    }
    // Both must be set before calmChasers, which reads these members; one that comes out null is
    // skipped there.
    swin = componentOn<Swin>(reg->Swin);
    zombie = componentOn<ZombieAITown>(reg->Enemy_2);

    if (AudioSource* a = Audio.get()) a->playOneShot(SoundEnter);
    if (Animator* a = getComponent<Animator>()) a->setEnabled(true);
    player_link::activate(reg->BlakWindows);

    player_link::releaseControls(*reg);
    if (SceneObject* player = reg->Player.get()) {
        player->transform().setPositionAndRotation(kInsidePosition, Quat::euler(kInsideEuler));
        named::call(player_link::findInChildren(player, "LIGHT"), "InsideScaryHouse");
    }

    // Reached only by a successful entry: the refusal returns earlier and leaves the layer alone,
    // so the box can be tried again.
    object().setLayer(Items::kIgnoredLayer);
    calmChasers();

    player_link::deactivate(AudioSorse1);
    player_link::deactivate(AudioSorse2);
    player_link::activate(AudioSorse3);

    // Set before the checkpoint is called, so the flag is already true while Save_Progerss runs.
    // It is set even when there is no checkpoint.
    SaveItems::GetInside = true;
    if (CheckPoint* checkpoint = c.get()) checkpoint->Save_Progerss();
}

// Their patrols are this call box's sequences: they end if the call box is switched off. Both
// forget the player, or the zombie's patrol would turn straight back into a chase; and the pig's
// own chase is stopped, since it shares the patrol's state value and would never notice the patrol.
void ButtonCall::calmChasers() {
    if (Swin* s = swin.get()) {
        s->PlayerDetective = false;
        switchOffMusic(s->_animatorMusic.get());
        s->stopAllSequences();
        patrol(*s);
    }
    if (ZombieAITown* z = zombie.get()) {
        // Only the flag and the music are reset here; unlike the pig's, the zombie's own sequences
        // are not stopped.
        z->PlayerDetective = false;
        switchOffMusic(z->MusiMonstr.get());
        patrol(*z);
    }
}

void ButtonCall::patrol(Chaser& monster) {
    // The test covers the parents as well, so a monster under a switched-off parent starts no
    // patrol either.
    if (monster.object().activeInHierarchy()) startSequence(monster.Patrol());
    else logDebug(monster.object().name(), " is switched off, so it starts no patrol");
}

} // namespace gloam
