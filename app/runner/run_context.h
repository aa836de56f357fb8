#pragma once
// What a running action sees: the engine, the frame clock, the objects by path, the player,
// the pointer it may be holding, and the way to fail with a message.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace gloam {
class Engine;
class Scene;
class SceneObject;
} // namespace gloam

namespace gloam::app {

struct Action;
struct Scenario;

// The pointer held between `press` and `release`.
struct PointerHold {
    bool held = false;
    int line = 0;          // the press's line
    std::string target;    // the press's object path
    Vec2 centre;           // the object's screen point at the press
    bool onCircle = false; // a drag has moved it out onto its circle
    float angle = 0;       // degrees around the centre, counter-clockwise from the right
    float radius = 0;      // pixels
};

class RunContext {
  public:
    RunContext(Engine& engine, const Scenario& scenario, float frameSeconds);

    Engine& engine() const { return engine_; }
    Scene& scene() const;
    float frameSeconds() const { return frameSeconds_; }
    // Whole frames that make up `seconds` (rounded to the nearest).
    std::int64_t framesFor(double seconds) const;

    // The action ends with this message; the run stops.
    void fail(std::string message);
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // The object at a path of names (inactive ones included), or null.
    SceneObject* find(std::string_view path) const;
    // The active object tagged "Player", or null.
    SceneObject* player() const;

    PointerHold& pointerHold() { return hold_; }

    const Scenario& scenario() const { return scenario_; }
    const Action& action() const { return *action_; }
    void setAction(const Action& action) { action_ = &action; }

  private:
    Engine& engine_;
    const Scenario& scenario_;
    const Action* action_ = nullptr;
    float frameSeconds_;
    std::string failure_;
    PointerHold hold_;
};

} // namespace gloam::app
