#pragma once
// The binder: a scene description (a scene file, or a prefab on its own) made into live objects
// of a Scene. Objects get their name, tag, layer, active flag, local pose and place in the
// hierarchy; components are made by their registered type name and get their enabled flag and
// every authored field, set through reflection by the field's type. Fields are set once every
// object and component exists, so references may point forward in the file.
//
// Everything is built inside an Engine::Construction: nothing gets its lifecycle before every
// field is set (and, in a scene that is not current, not before the scene becomes current).
//
// Errors name the file, the JSON path and what was expected. Binding stops once `errors` is
// full: a loader passes ContentErrors(1) and stops at the first, `gloam check` collects them all.

#include "platform/content/asset_catalogue.h"
#include "platform/content/content_error.h"
#include "platform/content/scene_desc.h"

#include <vector>

namespace gloam {

class Scene;
class SceneObject;

struct BoundScene {
    std::vector<SceneObject*> objects; // by index into SceneDesc::objects; null where none was made
    std::vector<SceneObject*> roots;   // the top-level objects made, in order
    bool ok = false;                   // nothing was reported
};

// Builds `desc` into `scene`, its top-level objects under `parent` (null: at the scene's top
// level). Asset fields point into `assets`, which must outlive the objects. When something is
// reported and `scene` is the current one, what was built is deactivated and destroyed at the
// end of the frame; a scene that is not current is the caller's to discard.
BoundScene bindScene(const SceneDesc& desc, Scene& scene, const AssetCatalogue& assets, ContentErrors& errors,
                     SceneObject* parent = nullptr);

} // namespace gloam
