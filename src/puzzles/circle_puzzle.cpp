/*
 * Deals each ring a random step, glides the rings toward their steps and tests for a win shortly
 * after a click. circleRotation holds the steps themselves and update only moves the ring objects
 * after them, so the win test judges the steps, not what is on screen. PlayDragSound starts two
 * countdowns that update runs down: one spaces the clicks, the other leads to CheckWin.
 */
#include "puzzles/circle_puzzle.h"

#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
constexpr std::int32_t kFirstDealt = 3, kLastDealt = 19;
// A ring sitting flat before the puzzle camera, turned about its own axis.
constexpr float kRingTilt = -90;
// Each ring further out glides more slowly, and its click is lower and slower to repeat.
constexpr float kGlide = 0.15f, kGlideLessPerRing = 0.025f;
constexpr float kClickPitch = 1.25f, kClickPitchLessPerRing = 0.15f;
constexpr float kClickGap = 0.08f, kClickGapPerRing = 0.025f;
// Seconds from a click to the win test: ring 0 waits 0.1 * 5 = 0.5, ring 5 waits 0.175 * 5 =
// 0.875.
constexpr float kWinDelay = 0.1f, kWinDelayPerRing = 0.015f, kWinDelayFactor = 5;
} // namespace

void CirclePuzzle::start() {
    // Sized before Setup, which only fills the entries it finds.
    circleRotation.assign(circleList.size(), 0);
    takeSoundSource();
    Setup();
}

void CirclePuzzle::Setup() {
    for (std::int32_t& p : circleRotation)
        p = engine().random().range(kFirstDealt, kLastDealt + 1);
}

void CirclePuzzle::update() {
    const float dt = engine().time().deltaTime();
    if (playSoundDragTime > 0) playSoundDragTime -= dt;
    if (shakeDragTime > 0) {
        shakeDragTime -= dt;
        // Reached once per countdown, on the frame it runs out; a new click sets the countdown
        // back to full.
        if (shakeDragTime <= 0) CheckWin();
    }
    for (std::size_t i = 0; i < circleList.size() && i < circleRotation.size(); ++i) {
        SceneObject* ring = circleList[i].get();
        if (!ring) continue;
        const Quat goal = Quat::euler(kRingTilt, 0, static_cast<float>(circleRotation[i] * disc::kStepDegrees));
        // A share per frame: 0.15 for ring 0, 0.025 for ring 5, and nothing for a ring 6, which
        // would not move.
        const float glide = kGlide - kGlideLessPerRing * static_cast<float>(i);
        ring->transform().setLocalRotation(Quat::nlerp(ring->transform().localRotation(), goal, glide));
    }
}

void CirclePuzzle::PlayDragSound(std::int32_t value) {
    // A click inside the gap is dropped whole, so it does not put off the win test either.
    if (playSoundDragTime > 0) return;
    const float v = static_cast<float>(value);
    if (AudioSource* s = audioSource()) {
        s->pitch = kClickPitch - kClickPitchLessPerRing * v;
        s->playOneShot(drag_sound);
    }
    playSoundDragTime = kClickGap + kClickGapPerRing * v;
    shakeDragTime = (kWinDelay + kWinDelayPerRing * v) * kWinDelayFactor;
}

void CirclePuzzle::CheckWin() {
    if (!disc::linedUp(circleRotation)) return;
    if (AudioSource* s = audioSource()) {
        // The source still has the last click's pitch.
        s->pitch = 1;
        s->playOneShot(complete_sound);
    }
    onComplete.invoke();
}

namespace {
const bool registered = reflect<CirclePuzzle>("CirclePuzzle", [](TypeBuilder<CirclePuzzle>& t) {
    t.field("onComplete", &CirclePuzzle::onComplete)
        .field("circleList", &CirclePuzzle::circleList)
        .field("drag_sound", &CirclePuzzle::drag_sound)
        .field("complete_sound", &CirclePuzzle::complete_sound)
        .field("gamePause", &CirclePuzzle::gamePause)
        .op("Setup", &CirclePuzzle::Setup)
        .op("PlayDragSound", &CirclePuzzle::PlayDragSound)
        .op("CheckWin", &CirclePuzzle::CheckWin);
});
} // namespace

} // namespace gloam
