/*
 * Wraps Detour's nearest-polygon lookup and picks the node pool size for a query.
 */
#include "platform/navigation/nav_detour.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <type_traits>

namespace gloam {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavPoint keeps 32-bit polygon references");
// Detour reads and writes points as three floats in a row.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && std::is_standard_layout_v<Vec3>);

NavPoint snapToMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vec3 point, Vec3 searchExtent) {
    NavPoint result;
    dtPolyRef ref = 0;
    Vec3 nearest = point;
    // Detour reports success even when the box holds no polygon, so the reference is tested too.
    if (dtStatusSucceed(query.findNearestPoly(&point.x, &searchExtent.x, &filter, &ref, &nearest.x)) && ref) {
        result.ref = ref;
        result.position = nearest;
    }
    return result;
}

int navSearchNodes(int polygonCount) {
    // 300 polygons still get 2048 nodes, and 100000 get 65535.
    return std::clamp(polygonCount, 2048, 65535);
}

} // namespace gloam
