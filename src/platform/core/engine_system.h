#pragma once
// A service of the engine that takes part in the frame (physics, navigation, animation, ...).

#include <functional>

namespace gloam {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}     // the clocks have advanced; nothing has run yet
    virtual void fixedStep() {}      // after every component's fixedUpdate
    virtual void beforeUpdate() {}   // after the fixed steps, before start and update
    virtual void afterSequences() {} // after the sequences have resumed, before lateUpdate
    virtual void endFrame() {}       // after lateUpdate, before deferred destroys
    virtual void sceneClosing(Scene&) {} // the scene is about to be torn down

    // A scene loaded by the scene manager has its objects built and is about to replace the
    // current one (its objects have had no lifecycle yet). Gather what it needs here, on the
    // main thread, and return the slow part as work, or nothing. During an asynchronous load
    // the work runs on the loading thread, so it may touch no object, handle or engine service,
    // only what was gathered; during a plain load it runs at once. It has always finished
    // before the scene starts: apply its result in engine.onSceneStarted. The work of a load
    // that is superseded still runs to its end, and that scene never starts.
    // (A navmesh is built this way: walkable geometry gathered here, the mesh built in the work.)
    virtual std::function<void()> prepareScene(Scene& next) {
        (void)next;
        return {};
    }
};

} // namespace gloam
