/*
 * Adjusts drawing in two ways that share nothing: one component reapplies a render queue to its
 * object's renderers every frame, the other turns off a terrain setting once, on awake.
 */
#include "triggers/render_tweaks.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain.h"

namespace gloam {

void Obscured::update() {
    // Emptied first so that no pointer from the last frame is used again; the vector keeps its
    // capacity.
    renderers_.clear();
    object().getComponentsInChildren(renderers_, true);
    // A renderer that takes the stopped material later keeps the queue it was given, as nothing
    // here puts the old one back.
    for (Renderer* r : renderers_)
        if (r->material != stoppedMaterial) r->renderQueue = kObscuredQueue;
}

void CollectDetailPatches_Disable::awake() {
    if (Terrain* terrain = Terrain::active(object().scene()))
        terrain->collectDetailPatches = false;
    else
        logDebug("CollectDetailPatches_Disable on ", object().name(), ": no active terrain");
}

namespace {
const bool registered = [] {
    reflect<Obscured>(
        "Obscured", [](TypeBuilder<Obscured>& t) { t.field("stoppedMaterial", &Obscured::stoppedMaterial); });
    reflect<CollectDetailPatches_Disable>("CollectDetailPatches_Disable",
                                          [](TypeBuilder<CollectDetailPatches_Disable>&) {});
    return true;
}();
} // namespace

} // namespace gloam
