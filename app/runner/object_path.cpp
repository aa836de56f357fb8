/*
 * Turns a path of names into a scene object by matching the root here and leaving the rest to its
 * transform, and follows parent links upward to build a path or explain inactivity.
 */
#include "runner/object_path.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace gloam::app {

SceneObject* findObjectByPath(const Scene& scene, std::string_view path) {
    if (path.starts_with('@')) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "Canvas/Pause/Resume" splits into "Canvas" and "Pause/Resume". Without a slash the whole
    // path is the root's name and the rest is empty.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const bool active : {true, false})
        for (SceneObject* root : scene.roots()) {
            if (root->destroyed() || root->activeSelf() != active || root->name() != rootName) continue;
            if (rest.empty()) return root;
            if (SceneObject* found = root->transform().find(rest); found && !found->destroyed()) return found;
        }
    return nullptr;
}

std::string pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.transform().parent(); p; p = p->transform().parent())
        path = cat(p->name(), "/", path);
    return path;
}

std::string whyInactive(const SceneObject& object) {
    if (object.activeInHierarchy()) return {};
    if (!object.activeSelf()) return "inactive";
    const SceneObject* outermost = nullptr;
    // The walk goes on to the root, so the last inactive ancestor seen, the outermost, is the one
    // named.
    for (const SceneObject* p = object.transform().parent(); p; p = p->transform().parent())
        if (!p->activeSelf()) outermost = p;
    return outermost ? cat("inside ", pathOf(*outermost), ", which is inactive") : "inactive";
}

} // namespace gloam::app
