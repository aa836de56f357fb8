#pragma once
// Naming scene objects in scenarios and transcripts: a path of names from a root object,
// "Canvas/Pause/Resume" (a leading '@' is allowed). Inactive objects are found too, so that a
// scenario can say that something is hidden.

#include <string>
#include <string_view>

namespace gloam {
class Scene;
class SceneObject;
} // namespace gloam

namespace gloam::app {

// The object at `path`, or null. When several roots share the first name, the first (active
// ones before inactive ones) that has the rest of the path wins.
SceneObject* findObjectByPath(const Scene& scene, std::string_view path);

// "Canvas/Pause/Resume"
std::string pathOf(const SceneObject& object);

// Why an object is not active in the hierarchy: "inactive" or "inside Canvas/Pause, which is
// inactive"; empty when it is active.
std::string whyInactive(const SceneObject& object);

} // namespace gloam::app
