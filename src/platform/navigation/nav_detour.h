#pragma once
// Small helpers the navigation sources share; Detour's own headers stay in the .cpp files.

#include "platform/core/math.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace gloam {

// A point on the mesh with the polygon it lies in (Detour's polygon reference).
struct NavPoint {
    unsigned int ref = 0; // 0: not on the mesh
    Vec3 position;
};

NavPoint snapToMesh(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vec3 point, Vec3 searchExtent);
// Search nodes for a query object: enough for a search over every polygon, within Detour's limit.
int navSearchNodes(int polygonCount);

} // namespace gloam
