// Walking somewhere and turning to look at something, with the controls a player has: the
// stick along a navmesh path, the look pad until the camera faces the target.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation.h"
#include "platform/render/camera.h"
#include "runner/actions.h"
#include "runner/format.h"
#include "runner/run_context.h"
#include "runner/scenario.h"
#include "runner/steering.h"

namespace gloam::app {

namespace {

constexpr float kDefaultWithin = 1.0f; // metres
constexpr float kCornerReached = 0.3f; // metres from a path corner before steering for the next
constexpr double kReplanSeconds = 0.5; // the path is planned again this often
// Measured against the closest approach so far: with a best of 5.00 m, 4.96 m is no progress but
// 4.94 m is. Jittering against a wall therefore can't keep a walk going.
constexpr float kProgress = 0.05f;     // metres closer that count as getting on
constexpr double kStuckSeconds = 3.0;  // without getting on
constexpr double kWalkTimeout = 120.0; // seconds
constexpr float kFacingDegrees = 2.0f; // a view this close faces its target
constexpr double kLookTimeout = 10.0;  // seconds
constexpr double kNothingTurnsSeconds = 1.0;

// Lets go of two axes when the action ends, however it ends.
class AxesReleased {
  public:
    // The axis names are kept as bare pointers, so they must outlive this object; both actions
    // pass string literals.
    AxesReleased(Input& input, const char* horizontal, const char* vertical)
        : input_(input), horizontal_(horizontal), vertical_(vertical) {}
    ~AxesReleased() {
        input_.setAxis(horizontal_, 0);
        input_.setAxis(vertical_, 0);
    }
    // A copy's destructor would zero the axes while the action was still steering.
    AxesReleased(const AxesReleased&) = delete;
    AxesReleased& operator=(const AxesReleased&) = delete;
    void set(Vec2 v) {
        input_.setAxis(horizontal_, v.x);
        input_.setAxis(vertical_, v.y);
    }

  private:
    Input& input_;
    const char* horizontal_;
    const char* vertical_;
};

// Extra words for a failed walk, taken from the latest plan. A path ending 2.4 m from the target
// with `within` at 1 gives " (the navmesh path ends 2.4 m from it)"; one ending within reach adds
// nothing, and one without corners counts as a gap of 0.
std::string routeNote(NavPathStatus status, const NavPath& route, Vec3 target, float within) {
    if (status == NavPathStatus::Invalid) return " (no navmesh path: walked straight at it)";
    const float gap = route.corners.empty() ? 0 : groundDistance(route.corners.back(), target);
    if (gap <= within) return {};
    return cat(" (the navmesh path ends ", fixed(gap, 1), " m from it)");
}

} // namespace

// Each pass judges the position the last frame left, plans again if due, sets the stick for one
// frame and suspends. Arrival is tested before the stuck and time limits, so a player who gets
// there on the last allowed frame still passes.
ActionRun runWalkTo(RunContext& c, const Action& a) {
    const std::string& path = a.args.text("target");
    const float within = a.args.real("metres", kDefaultWithin);
    const float dt = c.frameSeconds();
    AxesReleased stick(c.engine().input(), "Horizontal", "Vertical");
    NavPath route;
    NavPathStatus status = NavPathStatus::Invalid;
    std::size_t corner = 0;
    // Starting sincePlan at the full interval makes the first pass plan a route before it steers.
    double sincePlan = kReplanSeconds, sinceProgress = 0, elapsed = 0;
    // Infinity lets the first distance measured count as progress, which sets the baseline.
    float best = std::numeric_limits<float>::infinity();
    for (;;) {
        // Player and target are looked up again on each pass, since the frame in between may have
        // destroyed or replaced them.
        SceneObject* player = c.player();
        if (!player) co_return c.fail("there is no active object tagged \"Player\" to walk");
        SceneObject* target = c.find(path);
        if (!target)
            co_return c.fail(elapsed > 0 ? cat("@", path, " went away before the player got there (after ",
                                               fixed(elapsed, 1), " s of walking)")
                                         : cat("no object at @", path));
        const Vec3 from = player->transform().position();
        const Vec3 to = target->transform().position();
        const float distance = groundDistance(from, to);
        if (distance <= within) co_return;

        if (distance < best - kProgress) {
            best = distance;
            sinceProgress = 0;
        } else if (sinceProgress >= kStuckSeconds) {
            co_return c.fail(cat("stuck ", fixed(distance, 1), " m from @", path, " at ", metres(from),
                                 " for ", fixed(kStuckSeconds, 0), " s",
                                 routeNote(status, route, to, within)));
        }
        if (elapsed >= kWalkTimeout)
            co_return c.fail(cat("still ", fixed(distance, 1), " m from @", path, " after ",
                                 fixed(kWalkTimeout, 0), " s", routeNote(status, route, to, within)));

        if (sincePlan >= kReplanSeconds) {
            // Planned again as the player goes: doors open, things move, the player is pushed.
            status = c.engine().navigation().findPath(from, to, route);
            corner = 1; // the first corner is where the player stands
            sincePlan = 0;
        }
        Vec3 aim = to;
        bool rest = false;
        if (status != NavPathStatus::Invalid && !route.corners.empty()) {
            const std::size_t lastCorner = route.corners.size() - 1;
            // A path of one corner has no corner 1, so the index is clamped before it is used.
            corner = std::min(corner, lastCorner);
            auto reached = [&](std::size_t i) {
                return groundDistance(from, route.corners[i]) < kCornerReached;
            };
            // Several close corners can be passed in one frame. The loop stops at the last one, so
            // the index stays valid.
            while (corner < lastCorner && reached(corner))
                ++corner;
            // The last corner is the aim until it is reached; after that the aim stays on the
            // target, or the stick rests if the path is partial. A resting player waits for a new
            // plan to lead further, or for the stuck limit to end the walk.
            if (corner < lastCorner || !reached(corner))
                aim = route.corners[corner];
            else // at the path's end: a complete path leads on to the target, maybe just off the mesh
                rest = status == NavPathStatus::Partial;
        }
        stick.set(rest ? Vec2{} : stickToward(player->transform().rotation(), from, aim));
        co_await oneFrame();
        elapsed += dt;
        sincePlan += dt;
        sinceProgress += dt;
    }
}

// Works by feedback: measure the angle still to turn, push the pad for one frame, then compare the
// view before and after it.
ActionRun runLookAt(RunContext& c, const Action& a) {
    const std::string& path = a.args.text("target");
    const float dt = c.frameSeconds();
    AxesReleased pad(c.engine().input(), "Horizontal2", "Vertical2");
    LookSteering steering;
    double elapsed = 0, still = 0;
    for (;;) {
        SceneObject* target = c.find(path);
        if (!target) co_return c.fail(cat("no object at @", path));
        Camera* camera = Camera::main(c.scene());
        if (!camera) co_return c.fail("there is no main camera to look through");
        const Vec3 before = camera->transform().forward();
        const ViewError error =
            viewError(before, camera->transform().position(), target->transform().position());
        if (error.angle <= kFacingDegrees) co_return;
        if (still >= kNothingTurnsSeconds)
            co_return c.fail(cat("the look pad turns nothing: the view has not moved in ", fixed(still, 0),
                                 " s of pushing (", fixed(error.angle, 0), " degrees off @", path, ")"));
        if (elapsed >= kLookTimeout)
            co_return c.fail(cat("the view did not come round to @", path, " in ", fixed(kLookTimeout, 0),
                                 " s (still ", fixed(error.angle, 0), " degrees off)"));
        pad.set(steering.next(error));
        co_await oneFrame();
        elapsed += dt;
        Camera* after = Camera::main(c.scene());
        // A change of main camera counts as movement. Testing that first also covers a null
        // `after`, since `camera` is not null here.
        const bool moved = after != camera || Vec3::angle(before, after->transform().forward()) > 1e-3f;
        // Movement in one frame restarts the count, so only an unbroken stretch without any fails
        // the action.
        still = moved ? 0 : still + dt;
    }
}

} // namespace gloam::app
