#pragma once
// Small steps the scripted animals share: their clips are cross-faded by name, their agents
// driven by speed and destination, and the fliers close in on a target until they vanish. A
// missing part or target leaves the step undone; the callers end the sequence that needed it.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gloam {

class Animation;
class NavMeshAgent;

namespace creature {

void crossFade(Animation* animation, std::string_view clip);
void setSpeed(NavMeshAgent* agent, float speed);
// Sends the agent to the point's position; false when the point is gone.
bool headFor(NavMeshAgent* agent, const ObjectRef& point);
// From the creature's object to the other; empty when the other is gone.
std::optional<float> distanceTo(const Component& self, const ObjectRef& other);
void setActive(const ObjectRef& o, bool active);
// Moves the creature toward the target by at most `step` and destroys its object once it is
// nearer than `vanishWithin`. Nothing moves without a target.
void flyToward(Component& self, const ObjectRef& target, float step, float vanishWithin);
// The object at a uniformly random index of `points`; null for an empty list.
ObjectRef pickPoint(const Component& self, const std::vector<ObjectRef>& points);

} // namespace creature
} // namespace gloam
