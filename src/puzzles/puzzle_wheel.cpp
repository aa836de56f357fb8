/*
 * Deals each wheel a random step, turns it to match, and fires onComplete when the steps line up.
 * The list wheel_rotation is the state the puzzle is judged by: the win test reads it and ignores
 * the transforms, so whatever moves a wheel must also commit its step there.
 */
#include "puzzles/puzzle_wheel.h"

#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void turnWheel(SceneObject* wheel, std::int32_t position) {
    if (wheel) wheel->transform().setLocalRotation(Quat::euler(0, 0, static_cast<float>(position * disc::kStepDegrees)));
}

void PuzzleWheel::start() {
    takeSoundSource();
    // Must come before Setup, whose loop runs over this list: left empty, no wheel would be dealt
    // a step.
    wheel_rotation.assign(wheel.size(), 0);
    Setup();
}

void PuzzleWheel::Setup() {
    for (std::size_t i = 0; i < wheel_rotation.size(); ++i) {
        // A null wheel is dealt a step too, and CheckWin passes it on with the rest.
        wheel_rotation[i] = engine().random().range(0, disc::kStepsPerTurn);
        turnWheel(wheel[i].get(), wheel_rotation[i]);
    }
}

void PuzzleWheel::PlayTick() {
    if (AudioSource* s = audioSource()) s->playOneShot(tick_sound);
}

void PuzzleWheel::CheckWin() {
    if (disc::linedUp(wheel_rotation)) onComplete.invoke();
}

namespace {
const bool registered = reflect<PuzzleWheel>("PuzzleWheel", [](TypeBuilder<PuzzleWheel>& t) {
    t.field("onComplete", &PuzzleWheel::onComplete)
        .field("wheel", &PuzzleWheel::wheel)
        .field("tick_sound", &PuzzleWheel::tick_sound)
        .field("gamePause", &PuzzleWheel::gamePause)
        .op("Setup", &PuzzleWheel::Setup)
        .op("PlayTick", &PuzzleWheel::PlayTick)
        .op("CheckWin", &PuzzleWheel::CheckWin);
});
} // namespace

} // namespace gloam
