/*
 * Registers the terrain's detail settings with reflection during static initialisation, and finds
 * a scene's terrain by a search on its type.
 */
#include "platform/render/terrain.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace gloam {

namespace {
const bool registered = reflect<Terrain>("Terrain", [](TypeBuilder<Terrain>& t) {
    t.field("detailObjectDistance", &Terrain::detailObjectDistance)
        .field("detailObjectDensity", &Terrain::detailObjectDensity)
        .field("collectDetailPatches", &Terrain::collectDetailPatches);
});
} // namespace

// Searches again on each call and keeps no pointer.
Terrain* Terrain::active(Scene& scene) {
    return scene.findObjectOfType<Terrain>();
}

} // namespace gloam
