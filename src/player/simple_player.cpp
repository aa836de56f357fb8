/*
 * Keeps the player's health and carries out death. Damage adds screen blood, takes the health and
 * the bar down, starts a shake if none is running, posts a notice, and at 1 health or less marks
 * the death and calls PlayerDeath to silence sounds, stop control and show the panel. Blood goes
 * through two values in ScreenBlood: a hit adds to bloodAmount, while update keeps minBloodAmount
 * in step with the health lost.
 */
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/state_probes.h"
#include "player/simple_player.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"
#include "platform/core/statics.h"
#include "platform/render/camera_effects.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "player/camera_shake.h"
#include "player/first_person_controller.h"
#include "player/mous_look_sens.h"

namespace gloam {

namespace {
const bool deathProbe =
    registerStateProbe(std::string(kPlayerDeadProbe), [](Engine&) { return Value(SimplePlayer::PlayerDeathBool); });
} // namespace

namespace {
const bool registered = reflect<SimplePlayer>("SimplePlayer", [](TypeBuilder<SimplePlayer>& t) {
    t.field("maxHP", &SimplePlayer::maxHP)
        .field("HP", &SimplePlayer::HP)
        .field("damageBloodAmount", &SimplePlayer::damageBloodAmount)
        .field("maxBloodIndication", &SimplePlayer::maxBloodIndication)
        .field("blood", &SimplePlayer::blood)
        .field("_panelDeath", &SimplePlayer::_panelDeath)
        .field("_MusikDeath", &SimplePlayer::_MusikDeath)
        .field("_gerlAudio", &SimplePlayer::_gerlAudio)
        .field("_twarAudio", &SimplePlayer::_twarAudio)
        .field("ZombieStritt_1", &SimplePlayer::ZombieStritt_1)
        .field("ZombieStritt_2", &SimplePlayer::ZombieStritt_2)
        .field("ZombieStritt_3", &SimplePlayer::ZombieStritt_3)
        .field("_SliderHP", &SimplePlayer::_SliderHP)
        .field("_ImageHP_Slider", &SimplePlayer::_ImageHP_Slider)
        .op("Damage", &SimplePlayer::Damage)
        .op("PlayerDeath", &SimplePlayer::PlayerDeath);
});
const bool staticsRegistered = registerStaticReset("SimplePlayer", [] { SimplePlayer::resetStatics(); });

constexpr int kOverlayDeath = 2;
} // namespace

void SimplePlayer::awake() {
    HP = maxHP;
    // The flag is static and outlives any one player, so a new one has to clear it.
    PlayerDeathBool = false;
    if (Animator* overlay = blood.get()) cam = overlay->getComponent<CameraShake>();
}

void SimplePlayer::update() {
    showMinimumBlood();
}

void SimplePlayer::showMinimumBlood() const {
    // With 40 of 100 health left and maxBloodIndication at 0.5 the floor is 0.5 * 60 / 100 = 0.3;
    // the test avoids dividing by zero.
    if (maxHP > 0) ScreenBlood::minBloodAmount = maxBloodIndication * (maxHP - HP) / maxHP;
}

void SimplePlayer::Damage(std::int32_t amount) {
    const float hit = static_cast<float>(amount);
    // Uses the health before this hit, so it must come ahead of the subtraction: with
    // damageBloodAmount 3, a hit of 10 adds 0.3 at 100 health but the full 1 at 25.
    ScreenBlood::bloodAmount += mathf::clamp01(damageBloodAmount * hit / HP);
    HP -= hit;
    // The bar drops by the hit rather than being set from HP, so the two agree only if they start
    // equal and share a scale.
    if (Slider* bar = _SliderHP.get()) bar->setValue(bar->value - hit);

    // One shake at a time: hits during a shake bleed and hurt but do not restart
    // it.
    if (CameraShake* shake = cam.get(); shake && !shake->active) {
        shake->active = true;
        shake->CamShake();
    }

    engine().notices().post(notice::kDamage, cat(amount));
    if (HP <= 1) {
        // Hits on a dead player repeat the death steps; the player notices the death once.
        if (!PlayerDeathBool) engine().notices().post(notice::kDeath);
        // Has to follow the test above, which posts the death notice only while this is still
        // false.
        PlayerDeathBool = true;
        if (Image* fill = _ImageHP_Slider.get()) fill->setEnabled(false);
        PlayerDeath();
    }
    showMinimumBlood();
}

// Sets fixed states, so calling it again leaves the same result. It neither marks the death nor
// posts the notice; Damage does both.
void SimplePlayer::PlayerDeath() {
    for (const Ref<AudioSource>* source :
         {&_gerlAudio, &_twarAudio, &ZombieStritt_1, &ZombieStritt_2, &ZombieStritt_3})
        if (AudioSource* s = source->get()) s->setEnabled(false);
    if (Animator* music = _MusikDeath.get()) music->setBool("active", false);
    MousLookSens::MouseTrue = false;
    if (auto* controller = getComponent<FirstPersonController>()) controller->setEnabled(false);
    if (Animator* overlay = blood.get()) overlay->setInteger("num", kOverlayDeath);
    if (SceneObject* panel = _panelDeath.get()) panel->setActive(true);
}

} // namespace gloam
