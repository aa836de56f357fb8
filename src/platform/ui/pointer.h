#pragma once
// A pointer (a finger or the mouse) as components see it in their pointer hooks, and the way
// the pointer system finds world objects under the screen.

#include <optional>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"

namespace gloam {

class SceneObject;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;            // screen pixels, origin bottom left
    Vec2 delta;               // movement since this pointer's previous event
    Vec2 pressPosition;       // where the current press began
    ObjectRef target;         // the object receiving the event
    bool onInterface = false; // the target is a screen interface element
    // Where the main camera's ray through the position meets the world, if it does.
    bool hasWorldPoint = false;
    Vec3 worldPoint;
    float worldDistance = 0;
};

struct WorldPick {
    SceneObject* object = nullptr; // the object of the collider hit
    Vec3 point;
    float distance = 0;
};

// Finds the first world object along a ray; physics provides one and sets it on the pointer system.
class WorldPicker {
public:
    virtual ~WorldPicker() = default;
    virtual std::optional<WorldPick> pick(const Ray& ray, float maxDistance) = 0;
};

} // namespace gloam
