/*
 * Runs the reaction to a hit as a sequence. The overlay and the sound start first, then on each
 * frame the camera moves part of the way towards a new random point around OrigPosition, and once
 * ShakeTime has passed the overlay and the position are restored. Enabling looks up the components
 * and clears whatever an interrupted shake left behind.
 */
#include "player/camera_shake.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<CameraShake>("CameraShake", [](TypeBuilder<CameraShake>& t) {
    t.field("ShakeTime", &CameraShake::ShakeTime)
        .field("ShakeAmount", &CameraShake::ShakeAmount)
        .field("ShakeSpeed", &CameraShake::ShakeSpeed)
        .field("PlayerHit", &CameraShake::PlayerHit)
        .field("OrigPosition", &CameraShake::OrigPosition)
        .op("CamShake", &CameraShake::CamShake);
});

constexpr int kOverlayNone = 0;
constexpr int kOverlayHit = 1;
} // namespace

void CameraShake::onEnable() {
    ThisTransform = object();
    blood = getComponent<Animator>();
    AudioPlayer = getComponent<AudioSource>();
    if (Animator* overlay = blood.get()) overlay->setInteger("num", kOverlayNone);
    // A shake cut short by deactivation left the camera off its place.
    transform().setLocalPosition(OrigPosition);
    // An interrupted shake never reaches its own last line, so the flag has to be cleared here.
    active = false;
}

void CameraShake::CamShake() {
    startSequence(shake());
}

Sequence CameraShake::shake() {
    active = true;
    if (Animator* overlay = blood.get()) overlay->setInteger("num", kOverlayHit);
    if (AudioSource* audio = AudioPlayer.get(); audio && PlayerHit) audio->playOneShot(PlayerHit);
    Transform& t = transform();
    OrigPosition = t.localPosition();
    float elapsed = 0;
    while (elapsed < ShakeTime) {
        const Vec3 target = OrigPosition + engine().random().insideUnitSphere() * ShakeAmount;
        // With the default values and a frame of 1/60 s the factor is 1/30, so a first step from
        // rest is at most 3 / 30 = 0.1 units, far less than the radius.
        t.setLocalPosition(Vec3::lerp(t.localPosition(), target, engine().time().deltaTime() * ShakeSpeed));
        co_await nextFrame();
        // Counted after the wait, so it adds the duration of the new frame. A ShakeTime of zero
        // skips the loop and goes straight to the restoring steps.
        elapsed += engine().time().deltaTime();
    }
    // Only the hit's own picture is taken down: a death shown meanwhile stays on the screen.
    if (Animator* overlay = blood.get(); overlay && overlay->getInteger("num") == kOverlayHit)
        overlay->setInteger("num", kOverlayNone);
    t.setLocalPosition(OrigPosition);
    active = false;
}

} // namespace gloam
