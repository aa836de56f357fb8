// What a scripted player does with the game's controls: scenes, time, the stick and the look
// pad, taps and presses, the phone's tilt and the keyboard.

#include <climits>
#include <cmath>
#include <optional>

#include "platform/app/scene_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/pointer.h"
#include "platform/ui/pointer_system.h"
#include "runner/actions.h"
#include "runner/format.h"
#include "runner/log_capture.h"
#include "runner/object_path.h"
#include "runner/run_context.h"
#include "runner/scenario.h"
#include "runner/transcript.h"

namespace gloam::app {

namespace {

constexpr float kDragStepDegrees = 10; // the most a drag turns in one frame
constexpr float kDragRadius = 100;     // pixels, unless the line says

// The far edges are outside: on a screen 1280 wide, x = 1279.5 is on it and x = 1280 is not.
bool onScreen(const RunContext& c, Vec2 p) {
    const Vec2 size = c.engine().render().screenSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

// A finger can touch only one thing at a time.
bool pointerFree(RunContext& c) {
    // A false result has already been reported with the line that pressed, so callers return
    // without a message of their own.
    const PointerHold& hold = c.pointerHold();
    if (!hold.held) return true;
    c.fail(cat("the finger is still down on @", hold.target, " (pressed on line ", hold.line,
               "); release it first"));
    return false;
}

// Where a tap on an interface element lands: its rectangle's centre, once it is certain that
// a press there reaches the element.
std::optional<Vec2> interfacePoint(RunContext& c, const std::string& path) {
    // The checks go from the object's existence to what a press would really hit, each with its
    // own message, so the first one to fail names the nearest cause. Nothing is pressed here; the
    // caller does that with the point returned.
    SceneObject* o = c.find(path);
    if (!o) {
        c.fail(cat("no object at @", path));
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        c.fail(cat("@", path, " is not on the screen: it is ", whyInactive(*o)));
        return std::nullopt;
    }
    if (!Canvas::rootOf(*o)) {
        c.fail(cat("@", path, " is not part of the screen interface (no canvas above it); press it instead"));
        return std::nullopt;
    }
    const Vec2 at = ui::screenRect(*o).center();
    if (!onScreen(c, at)) {
        c.fail(cat("the centre of @", path, " is off the screen at ", pixels(at)));
        return std::nullopt;
    }
    SceneObject* receiver = c.engine().pointer().interfaceObjectAt(at);
    if (!receiver) {
        c.fail(cat("nothing takes a press at the centre of @", path, " ", pixels(at),
                   " (it has no enabled graphic that is a raycast target)"));
        return std::nullopt;
    }
    // Related in either direction is good enough: the press may land on a label inside the button
    // asked for, or on the button when its label was asked for. Anything else is lying on top.
    if (!receiver->transform().isChildOf(*o) && !o->transform().isChildOf(*receiver)) {
        c.fail(cat("a press at the centre of @", path, " ", pixels(at), " lands on @", pathOf(*receiver),
                   ", which lies over it"));
        return std::nullopt;
    }
    return at;
}

// The angle is in degrees, with 0 along positive x. For a centre of (640, 360) and a radius of
// 100, 0 gives (740, 360) and 90 gives (640, 460).
Vec2 onCircle(const PointerHold& hold) {
    const float a = hold.angle * kDeg2Rad;
    return hold.centre + Vec2{std::cos(a), std::sin(a)} * hold.radius;
}

// Runs after its caller has returned, so the context, the action and the axis names have to
// outlive it. The names passed in are string literals, and the value is copied into the coroutine.
ActionRun holdAxes(RunContext& c, const Action& a, const char* horizontal, const char* vertical, Vec2 value) {
    Input& input = c.engine().input();
    for (auto n = c.framesFor(a.args.number("seconds")); n > 0; --n) {
        // Written every frame: the on-screen controls zero the axes when they are let go.
        input.setAxis(horizontal, value.x);
        input.setAxis(vertical, value.y);
        co_await oneFrame();
    }
    // Back to rest after the last frame; otherwise the stick would stay pushed over during the
    // actions that follow.
    input.setAxis(horizontal, 0);
    input.setAxis(vertical, 0);
}

} // namespace

ActionRun runLoad(RunContext& c, const Action& a) {
    const std::string& name = a.args.text("scene");
    // Stays -1 when the scene is given by name, which selects the name overload below.
    const double index = a.args.number("scene", -1);
    std::string problem;
    bool loaded;
    {
        // Captures the log just while the scene loads. The first problem is copied out before the
        // capture ends, so the failure message can give the reason.
        LogCapture log;
        SceneManager& scenes = c.engine().scenes();
        // Casting a double too large for an int is undefined, so a huge index is cut to INT_MAX
        // first.
        loaded = index >= 0 ? scenes.loadSceneNow(index > INT_MAX ? INT_MAX : static_cast<int>(index))
                            : scenes.loadSceneNow(name);
        problem = log.firstProblem();
    }
    if (!loaded) co_return c.fail(cat("the scene could not be loaded", problem.empty() ? "" : ": ", problem));
    co_await oneFrame(); // its components start
}

ActionRun runWait(RunContext& c, const Action& a) {
    // A count of zero ends the action without letting a frame pass.
    for (auto n = c.framesFor(a.args.number("seconds")); n > 0; --n)
        co_await oneFrame();
}

ActionRun runStick(RunContext& c, const Action& a) {
    // The axes are read here, at the call; the returned coroutine does the holding. runLook does
    // the same with the second pair of axes.
    return holdAxes(c, a, "Horizontal", "Vertical", {a.args.real("x"), a.args.real("y")});
}

ActionRun runLook(RunContext& c, const Action& a) {
    return holdAxes(c, a, "Horizontal2", "Vertical2", {a.args.real("dx"), a.args.real("dy")});
}

ActionRun runTap(RunContext& c, const Action& a) {
    if (!pointerFree(c)) co_return;
    const std::optional<Vec2> at = interfacePoint(c, a.args.text("button"));
    if (!at) co_return;
    c.engine().pointer().tap(*at);
    // Gives the game a frame to act on the tap before the next action looks at the result.
    co_await oneFrame();
}

// The control a player would tap to choose what a label says: the nearest control at or above
// each shown text that holds it. Exactly one must show it.
ActionRun runTapText(RunContext& c, const Action& a) {
    if (!pointerFree(c)) co_return;
    const std::string& wanted = a.args.text("text");
    std::vector<SceneObject*> controls;
    std::vector<Text*> texts;
    for (const auto& o : c.scene().objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        // The list is reused from object to object, so the previous object's texts are cleared
        // first.
        texts.clear();
        o->getComponents(texts);
        for (const Text* t : texts) {
            if (shownText(*t).find(wanted) == std::string::npos) continue;
            // Climbs from the text to the first object with a Selectable, starting with the text's
            // own object. A text with none above it is skipped, and a control with two matching
            // labels is listed once, so it does not count as ambiguous.
            SceneObject* control = o.get();
            while (control && !control->getComponent<Selectable>()) control = control->transform().parent();
            if (control && std::find(controls.begin(), controls.end(), control) == controls.end())
                controls.push_back(control);
        }
    }
    if (controls.empty()) co_return c.fail(cat("no control on the screen shows \"", wanted, "\""));
    if (controls.size() > 1) {
        std::vector<std::string> paths;
        for (const SceneObject* o : controls) paths.push_back("@" + pathOf(*o));
        co_return c.fail(cat("more than one control shows \"", wanted, "\": ", listed(paths, false)));
    }
    // Finding the label does not prove the control can be reached, so it passes the same checks as
    // a tap by path.
    const std::optional<Vec2> at = interfacePoint(c, pathOf(*controls.front()));
    if (!at) co_return;
    c.engine().pointer().tap(*at);
    co_await oneFrame();
}

// The finger goes down and up within this one action, so it is not recorded in pointerHold, which
// is for presses that last from one line to the next.
ActionRun runHold(RunContext& c, const Action& a) {
    if (!pointerFree(c)) co_return;
    const std::optional<Vec2> at = interfacePoint(c, a.args.text("button"));
    if (!at) co_return;
    PointerSystem& pointer = c.engine().pointer();
    pointer.press(*at);
    const auto frames = c.framesFor(a.args.number("seconds"));
    // At least one frame passes between press and release, even for 0 seconds, so that the game
    // steps once with the finger down.
    for (auto n = frames > 0 ? frames : 1; n > 0; --n)
        co_await oneFrame();
    pointer.release();
    co_await oneFrame();
}

// Every check comes before the hold is written and the pointer pressed, so a failed press leaves
// no finger down for later lines to trip over.
ActionRun runPress(RunContext& c, const Action& a) {
    if (!pointerFree(c)) co_return;
    const std::string& path = a.args.text("target");
    SceneObject* o = c.find(path);
    if (!o) co_return c.fail(cat("no object at @", path));
    if (!o->activeInHierarchy()) co_return c.fail(cat("@", path, " cannot be seen: it is ", whyInactive(*o)));
    Camera* camera = Camera::main(c.scene());
    if (!camera) co_return c.fail("there is no main camera to see it through");
    const Vec3 p = camera->worldToScreenPoint(o->transform().position());
    const Vec2 at{p.x, p.y};
    // Tested before the screen bounds, because a point behind the camera can still project to
    // coordinates that lie on the screen.
    if (p.z <= camera->nearClipPlane)
        co_return c.fail(cat("@", path, " is behind the camera; look at it first"));
    if (!onScreen(c, at))
        co_return c.fail(cat("@", path, " is off the screen at ", pixels(at), "; look at it first"));
    PointerSystem& pointer = c.engine().pointer();
    // Asked before the world is searched: an interface element at that point would take the press,
    // whatever lies behind it.
    if (SceneObject* cover = pointer.interfaceObjectAt(at))
        co_return c.fail(cat("the screen interface covers @", path, " at ", pixels(at), ": @", pathOf(*cover),
                             " would take the press"));
    WorldPicker* picker = pointer.worldPicker();
    if (!picker)
        co_return c.fail(
            "nothing in the world can be pressed: no world picker is set (physics is not running)");
    // The ray goes back through the very point to be pressed, so it shows what the press would
    // meet first, out to the far clip plane.
    const std::optional<WorldPick> hit = picker->pick(camera->screenPointToRay(at), camera->farClipPlane);
    if (!hit || !hit->object)
        co_return c.fail(
            cat("a press at @", path, "'s screen point ", pixels(at), " hits nothing (has it a collider?)"));
    // A hit on a part of the target, or on an object the target is part of, counts as reaching it.
    if (!hit->object->transform().isChildOf(*o) && !o->transform().isChildOf(*hit->object))
        co_return c.fail(cat("a press at @", path, "'s screen point ", pixels(at), " hits @",
                             pathOf(*hit->object), ", which is in front of it"));

    PointerHold& hold = c.pointerHold();
    // Starts from a fresh hold, so that no angle or radius from an earlier press carries over into
    // the next drag.
    hold = PointerHold{};
    hold.held = true;
    hold.line = a.line;
    hold.target = path;
    hold.centre = at;
    pointer.press(at);
    co_await oneFrame();
}

// Turns the finger about the point where it was pressed. The angle stays in the hold, so a second
// drag goes on from where the first one ended.
ActionRun runDrag(RunContext& c, const Action& a) {
    PointerHold& hold = c.pointerHold();
    if (!hold.held) co_return c.fail("no finger is down: press a world object first");
    PointerSystem& pointer = c.engine().pointer();
    // A radius on the line wins; otherwise an earlier drag's radius is kept, and the first drag
    // uses kDragRadius.
    const float radius = a.args.real("pixels", hold.onCircle ? hold.radius : kDragRadius);
    if (!hold.onCircle || radius != hold.radius) {
        // Out from the centre onto the circle first, where the turn is measured.
        hold.radius = radius;
        hold.onCircle = true;
        // This move gets a frame of its own, so that going outwards is not mixed with the first
        // step of the turn.
        pointer.moveTo(onCircle(hold));
        co_await oneFrame();
    }
    const float degrees = a.args.real("degrees");
    // Rounded up so that no step exceeds kDragStepDegrees: 45 degrees make 5 steps of 9, and -25
    // make 3 of about -8.3. A drag of 0 still takes one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(degrees) / kDragStepDegrees)));
    for (int i = 0; i < steps; ++i) {
        hold.angle += degrees / static_cast<float>(steps);
        pointer.moveTo(onCircle(hold));
        co_await oneFrame();
    }
}

// Clears the runner's record together with the real pointer; if just one were reset, later taps
// would be refused or a finger would stay down.
ActionRun runRelease(RunContext& c, const Action&) {
    if (!c.pointerHold().held) co_return c.fail("no finger is down to lift");
    c.pointerHold() = PointerHold{};
    c.engine().pointer().release();
    co_await oneFrame();
}

ActionRun runTilt(RunContext& c, const Action& a) {
    // Set once and not put back at the end, unlike the axes in holdAxes, and no frame passes here.
    c.engine().input().setAcceleration({a.args.real("x"), a.args.real("y"), a.args.real("z")});
    co_return;
}

ActionRun runKey(RunContext& c, const Action& a) {
    Input& input = c.engine().input();
    const Key key = keyFromName(a.args.text("key"));
    // Down for one frame and up for the next, so the game steps with the key in both states and
    // two key lines in a row make two separate presses.
    input.setKey(key, true);
    co_await oneFrame();
    input.setKey(key, false);
    co_await oneFrame();
}

} // namespace gloam::app
