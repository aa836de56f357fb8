#pragma once
// The run functions of the action table (action_table.cpp), by group.

#include "runner/action_run.h"

namespace gloam::app {

struct Action;
class RunContext;

// input_actions.cpp: scenes, time, the controls, the pointer, the phone, the keyboard.
ActionRun runLoad(RunContext& c, const Action& a);
ActionRun runWait(RunContext& c, const Action& a);
ActionRun runStick(RunContext& c, const Action& a);
ActionRun runLook(RunContext& c, const Action& a);
ActionRun runTap(RunContext& c, const Action& a);
ActionRun runTapText(RunContext& c, const Action& a);
ActionRun runHold(RunContext& c, const Action& a);
ActionRun runPress(RunContext& c, const Action& a);
ActionRun runDrag(RunContext& c, const Action& a);
ActionRun runRelease(RunContext& c, const Action& a);
ActionRun runTilt(RunContext& c, const Action& a);
ActionRun runKey(RunContext& c, const Action& a);

// movement_actions.cpp: walking somewhere and turning to look at something.
ActionRun runWalkTo(RunContext& c, const Action& a);
ActionRun runLookAt(RunContext& c, const Action& a);

// expect_actions.cpp: what should be so.
ActionRun expectText(RunContext& c, const Action& a);
ActionRun expectActive(RunContext& c, const Action& a);
ActionRun expectInactive(RunContext& c, const Action& a);
ActionRun expectGone(RunContext& c, const Action& a);
ActionRun expectFlag(RunContext& c, const Action& a);
ActionRun expectSaved(RunContext& c, const Action& a);
ActionRun expectUnsaved(RunContext& c, const Action& a);
ActionRun expectScene(RunContext& c, const Action& a);
ActionRun expectAlive(RunContext& c, const Action& a);
ActionRun expectDead(RunContext& c, const Action& a);

} // namespace gloam::app
