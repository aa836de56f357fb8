#pragma once
// A service of the engine that takes part in the frame (physics, navigation, animation, ...).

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
};

} // namespace gloam
