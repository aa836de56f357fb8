// The registrations of runner_fixture.h's test components, once for the test program.

#include "app/runner_fixture.h"

#include "platform/core/state_probes.h"
#include "platform/core/statics.h"

namespace gloam::test {
namespace {

// The names given here are the ones hall.json uses: "panel" as a property of the caption's sign,
// the others as the "operation" of a button's onClick. Rename one and the JSON must follow.
const bool sign = reflect<RunnerSign>("RunnerSign", [](TypeBuilder<RunnerSign>& t) {
    t.field("panel", &RunnerSign::panel)
        .op("Say", &RunnerSign::Say)
        .op("Pick", &RunnerSign::Pick)
        .op("TogglePanel", &RunnerSign::TogglePanel)
        .op("OpenDoor", &RunnerSign::OpenDoor)
        .op("Take", &RunnerSign::Take)
        .op("Checkpoint", &RunnerSign::Checkpoint);
});
// doorOpen is static and outlives a runner, so it needs this reset to be false again for the next
// one.
const bool signStatics = registerStaticReset("RunnerSign", [] { RunnerSign::doorOpen = false; });
// Reads the flag anew at each call; scenarios reach it as `expect flag runner.doorOpen`.
const bool signProbe =
    registerStateProbe("runner.doorOpen", [](Engine&) { return Value(RunnerSign::doorOpen); });
const bool walker = reflect<RunnerWalker>(
    "RunnerWalker", [](TypeBuilder<RunnerWalker>& t) { t.field("speed", &RunnerWalker::speed); });
const bool looker = reflect<RunnerLooker>("RunnerLooker", [](TypeBuilder<RunnerLooker>& t) {
    t.field("degreesPerSecond", &RunnerLooker::degreesPerSecond).field("invertY", &RunnerLooker::invertY);
});
const bool pointerTrace =
    reflect<RunnerPointerTrace>("RunnerPointerTrace", [](TypeBuilder<RunnerPointerTrace>&) {});
const bool keyTrace = reflect<RunnerKeyTrace>("RunnerKeyTrace", [](TypeBuilder<RunnerKeyTrace>&) {});

} // namespace
} // namespace gloam::test
