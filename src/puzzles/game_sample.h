#pragma once
// The level's reactions to the ring puzzle (GameSample) and the wheel puzzle (GameSample1): the
// instructions' close button starts play on newly dealt discs, and a solved puzzle hands the view
// to the completion camera, whose animation gives control back.

#include "platform/core/component.h"

namespace gloam {

class CheckPoint;
class CirclePuzzle;
class DiscPuzzle;
class Instruktion;
class PuzzleWheel;

class PuzzleReaction : public Component {
  public:
    ObjectRef showUI;               // the instructions shown before play
    ObjectRef CameraPuzzleActive;   // the camera showing the puzzle
    ObjectRef CameraPuzzleComplite; // the camera of the completion view
    Ref<Instruktion> inst;          // the registry, found at start

    void start() override;

    virtual void OnComplete();
    void CloseUI();

  protected:
    virtual DiscPuzzle* puzzle() const = 0;
};

class GameSample : public PuzzleReaction {
  public:
    Ref<CirclePuzzle> circlePuzzle;

    void OnComplete() override;

  protected:
    DiscPuzzle* puzzle() const override;
};

class GameSample1 : public PuzzleReaction {
  public:
    Ref<PuzzleWheel> puzzleWheel;
    Ref<CheckPoint> c; // the checkpoint beside the registry, found at start

    void start() override;
    void OnComplete() override;

  protected:
    DiscPuzzle* puzzle() const override;
};

} // namespace gloam
