#pragma once
// Routes pointer actions (queued by the front end, the scenario runner or a test) to what lies
// under them, at the start of the frame's update:
//   - the topmost screen interface element that is active, enabled and a raycast target
//     (highest canvas sort order, then children over parents, later siblings over earlier);
//     an element with only graphics on it passes the event to its nearest ancestor that has
//     something else (a label inside a button gives the button its click);
//   - otherwise the world object hit by the main camera's ray through the point.
// Down and enter go to what is under the press; drag (once per move, and at least once a frame
// while held) and up go to what received the down; click follows up when the release is over
// the same target.

#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer.h"

namespace gloam {

class Canvas;
class Component;
class Dropdown;
class Engine;

class PointerSystem : public EngineSystem {
public:
    explicit PointerSystem(Engine& engine);
    ~PointerSystem() override;

    void press(Vec2 screen, int pointerId = 0);
    void moveTo(Vec2 screen, int pointerId = 0); // a held pointer drags; a free one hovers
    void release(int pointerId = 0);
    void tap(Vec2 screen, int pointerId = 0); // press and release at once

    // Without a picker the world receives nothing.
    void setWorldPicker(WorldPicker* picker) { picker_ = picker; }
    WorldPicker* worldPicker() const { return picker_; }

    bool isHeld(int pointerId = 0) const;
    Vec2 position(int pointerId = 0) const;
    // A held pointer pressed this object and is over it still.
    bool isPressing(const SceneObject& object) const;
    bool isHovering(const SceneObject& object) const;
    // The interface element that would receive a press here, or null.
    SceneObject* interfaceObjectAt(Vec2 screen) const;

    // Enabled canvases, lowest sort order first (the order they are drawn in).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    void beforeUpdate() override;
    void sceneClosing(Scene& scene) override;

private:
    friend class Canvas;
    void canvasEnabled(Canvas& canvas);
    void canvasDisabled(Canvas& canvas);

    struct Action {
        enum class Kind { Press, Move, Release } kind;
        int pointerId;
        Vec2 position;
    };
    struct Pointer {
        int id = 0;
        bool held = false;
        bool draggedThisFrame = false;
        Vec2 position, pressPosition, lastEventPosition;
        ObjectRef pressTarget;
        bool pressOnInterface = false;
        ObjectRef hover;
    };
    struct Hit {
        SceneObject* object = nullptr;
        bool onInterface = false;
        Dropdown* openList = nullptr; // the hit is an open drop-down list
        std::optional<WorldPick> world;
    };

    Pointer& pointer(int id);
    const Pointer* findPointer(int id) const;
    Hit interfaceHit(Vec2 screen) const;
    std::optional<WorldPick> worldHit(Vec2 screen) const;
    Hit resolve(Vec2 screen) const;
    PointerEvent makeEvent(const Pointer& p, Vec2 delta, SceneObject* target, bool onInterface) const;
    void updateHover(Pointer& p, const Hit& hit);
    void drag(Pointer& p);
    void deliver(SceneObject* target, void (Component::*hook)(PointerEvent&), PointerEvent& event);
    void closeListsExcept(const SceneObject* target);

    Engine& engine_;
    WorldPicker* picker_ = nullptr;
    std::vector<Action> queue_, processing_;
    std::vector<Pointer> pointers_;
    std::vector<Canvas*> canvases_; // in the order they were enabled
    std::vector<AnyRef> receivers_; // scratch for deliver
};

} // namespace gloam
