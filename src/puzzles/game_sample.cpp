/*
 * Ties a disc puzzle to the cameras, the interface and the saved progress. PuzzleReaction does the
 * common work and asks puzzle() which disc puzzle it serves; start subscribes to that puzzle, and
 * CloseUI lets play begin. When the discs line up, the virtual OnComplete runs, so each subclass
 * adds its own step after the shared change of camera.
 */
#include "puzzles/game_sample.h"

#include "inventory/player_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "puzzles/circle_puzzle.h"
#include "puzzles/puzzle_wheel.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/save_items.h"

namespace gloam {

using player_link::activate;
using player_link::deactivate;

void PuzzleReaction::start() {
    SceneObject* registry = engine().scene().findWithTag("INSTRUKTION");
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    if (!inst.get())
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    // The registry is already stored at this point, so OnComplete can still use it if it is called
    // without a puzzle.
    DiscPuzzle* p = puzzle();
    if (!p) {
        logWarn(typeName(), " on ", object().name(), ": no puzzle to react to");
        return;
    }
    // Held by handle: a reaction destroyed before the puzzle is solved is simply not told.
    p->onComplete.addListener([self = Ref<PuzzleReaction>(this)] {
        if (PuzzleReaction* r = self.get()) r->OnComplete();
    });
}

void PuzzleReaction::OnComplete() {
    activate(CameraPuzzleComplite);
    deactivate(CameraPuzzleActive);
    if (Instruktion* r = inst.get()) deactivate(r->ButtonEndPuzzle);
}

// Each call deals new positions, so calling it in the middle of play throws away the player's
// progress. Without a puzzle it only hides the instructions.
void PuzzleReaction::CloseUI() {
    deactivate(showUI);
    if (DiscPuzzle* p = puzzle()) {
        p->gamePause = false;
        p->Setup();
    }
}

void GameSample::OnComplete() {
    PuzzleReaction::OnComplete();
    // The paper is put away only if the static puzzlePaper flag is set.
    if (Instruktion* r = inst.get(); r && Instruktion::puzzlePaper) deactivate(r->PuzzlePaper);
}

DiscPuzzle* GameSample::puzzle() const { return circlePuzzle.get(); }

void GameSample1::start() {
    // The base has to run first, because it fills inst, from which the checkpoint is taken.
    PuzzleReaction::start();
    Instruktion* r = inst.get();
    c = r ? r->getComponent<CheckPoint>() : nullptr;
}

void GameSample1::OnComplete() {
    PuzzleReaction::OnComplete();
    // The flag is set ahead of the save, so the checkpoint is written with it already true.
    SaveItems::SecondCheck = true;
    if (CheckPoint* checkpoint = c.get()) checkpoint->Save_Progerss();
}

DiscPuzzle* GameSample1::puzzle() const { return puzzleWheel.get(); }

namespace {
// Registers the members inherited from PuzzleReaction for either concrete type, so both offer the
// same names to content.
template <class T> void reaction(TypeBuilder<T>& t) {
    t.field("showUI", &T::showUI)
        .field("CameraPuzzleActive", &T::CameraPuzzleActive)
        .field("CameraPuzzleComplite", &T::CameraPuzzleComplite)
        .op("OnComplete", &T::OnComplete)
        .op("CloseUI", &T::CloseUI);
}

// One initializer registers both types; the returned true only gives the constant a value.
const bool registered = [] {
    reflect<GameSample>("GameSample", [](TypeBuilder<GameSample>& t) {
        t.field("circlePuzzle", &GameSample::circlePuzzle);
        reaction(t);
    });
    reflect<GameSample1>("GameSample1", [](TypeBuilder<GameSample1>& t) {
        t.field("puzzleWheel", &GameSample1::puzzleWheel);
        reaction(t);
    });
    return true;
}();
} // namespace

} // namespace gloam
