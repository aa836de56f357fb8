/*
 * Ties each scenario action's name and argument syntax to the function that runs it, and hands the
 * rows out as a read-only view. The run functions fetch their arguments by the placeholder names
 * written here: `<pixels:distance>` is what runDrag asks for as "pixels", so a rename has to be
 * made in both places. A placeholder in brackets may be left out, so its function needs a default
 * or a check, as runDrag and expectSaved have.
 */
#include "runner/action_table.h"

#include "runner/actions.h"

namespace gloam::app {

namespace {
// What each does is in content/scenarios/README.md.
constexpr ActionType kActions[] = {
    // Scenes and time.
    {"load", "<scene:scene>", runLoad},
    {"wait", "<seconds:seconds>", runWait},
    // The on-screen controls, the screen, the world, the phone and the keyboard.
    {"stick", "<x:axis> <y:axis> for <seconds:seconds>", runStick},
    {"look", "<dx:axis> <dy:axis> for <seconds:seconds>", runLook},
    {"look at", "<target:object>", runLookAt},
    {"walk to", "<target:object> [within <metres:distance>]", runWalkTo},
    {"tap text", "<text:text>", runTapText},
    {"tap", "<button:object>", runTap},
    {"hold", "<button:object> for <seconds:seconds>", runHold},
    {"press", "<target:object>", runPress},
    {"drag", "<degrees:number> [radius <pixels:distance>]", runDrag},
    {"release", "", runRelease},
    {"tilt", "<x:number> <y:number> <z:number>", runTilt},
    {"key", "<key:key>", runKey},
    // What should be so.
    {"expect text", "<text:text>", expectText},
    {"expect active", "<target:object>", expectActive},
    {"expect inactive", "<target:object>", expectInactive},
    {"expect gone", "<target:object>", expectGone},
    {"expect flag", "<name:word> <value:flag>", expectFlag},
    {"expect saved", "<key:word> [<value:word>]", expectSaved},
    {"expect unsaved", "<key:word>", expectUnsaved},
    {"expect scene", "<scene:scene>", expectScene},
    {"expect alive", "", expectAlive},
    {"expect dead", "", expectDead},
};
} // namespace

// The view points at a constant table with static storage, so it stays valid for the whole run.
std::span<const ActionType> actionTypes() {
    return kActions;
}

} // namespace gloam::app
