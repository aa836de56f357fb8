/*
 * Gives actions access to the engine and scene, turns seconds into frames, and records the failure
 * that ends a run.
 */
#include "runner/run_context.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "runner/object_path.h"

namespace gloam::app {

RunContext::RunContext(Engine& engine, const Scenario& scenario, float frameSeconds)
    : engine_(engine), scenario_(scenario), frameSeconds_(frameSeconds) {}

Scene& RunContext::scene() const {
    return engine_.scene();
}

std::int64_t RunContext::framesFor(double seconds) const {
    // At 60 frames a second, 0.51 s is 30.6 frames and becomes 31.
    return std::llround(seconds / frameSeconds_);
}

void RunContext::fail(std::string message) {
    // The first message wins. An empty one is replaced, since failed() tests for a non-empty
    // failure.
    if (failure_.empty()) failure_ = message.empty() ? "failed" : std::move(message);
}

SceneObject* RunContext::find(std::string_view path) const {
    return findObjectByPath(engine_.scene(), path);
}

SceneObject* RunContext::player() const {
    return engine_.scene().findWithTag("Player");
}

} // namespace gloam::app
