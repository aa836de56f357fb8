/*
 * Answers nearest-point and path queries on a baked Detour mesh. adopt takes the mesh over, counts
 * its tiles and polygons and sets up one query object; findPath snaps both ends, searches for a
 * chain of polygons and pulls it straight into corners. The const queries reuse that query object
 * and findPath two scratch buffers, so concurrent calls on one NavMesh would disturb each other.
 */
#include "platform/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "platform/navigation/nav_detour.h"

namespace gloam {

namespace {
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxStraightPoints = 1024;
} // namespace

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    NavBuildSettings settings;
    int tiles = 0;
    int polygons = 0;
    std::vector<dtPolyRef> polyPath = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxStraightPoints * 3);

    // The query points into the mesh, so it is freed first; both calls accept the null left when
    // set-up fails.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

float NavPath::length() const {
    // An empty or single-corner path gives 0; three corners 3 m and then 4 m apart give 7.
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        sum += Vec3::distance(corners[i - 1], corners[i]);
    return sum;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::adopt(dtNavMesh* mesh, const NavBuildSettings& settings) {
    auto impl = std::make_unique<Impl>();
    // Ownership passes here, so the null return below still frees the mesh through Impl's
    // destructor.
    impl->mesh = mesh;
    impl->settings = settings;
    // Through the const reference the call resolves to Detour's public getTile; the non-const
    // overload is private.
    const dtNavMesh& constMesh = *mesh;
    for (int i = 0; i < constMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = constMesh.getTile(i);
        if (!tile || !tile->header) continue;
        ++impl->tiles;
        impl->polygons += tile->header->polyCount;
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(mesh, navSearchNodes(impl->polygons))))
        return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const dtNavMesh* NavMesh::detourMesh() const {
    return impl_->mesh;
}
const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::tileCount() const {
    return impl_->tiles;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point, Vec3 searchExtent) const {
    const NavPoint p = snapToMesh(*impl_->query, impl_->filter, point, searchExtent);
    if (!p.ref) return std::nullopt;
    return p.position;
}

NavPathStatus NavMesh::findPath(Vec3 from, Vec3 to, NavPath& path, Vec3 searchExtent) const {
    Impl& m = *impl_;
    path.corners.clear();
    // Stays Invalid until the last step, so each early return leaves an empty path with that
    // status.
    path.status = NavPathStatus::Invalid;
    const NavPoint start = snapToMesh(*m.query, m.filter, from, searchExtent);
    const NavPoint end = snapToMesh(*m.query, m.filter, to, searchExtent);
    if (!start.ref || !end.ref) return path.status;

    int polyCount = 0;
    const dtStatus found = m.query->findPath(start.ref, end.ref, &start.position.x, &end.position.x,
                                             &m.filter, m.polyPath.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return path.status;

    Vec3 goal = end.position;
    // When the end cannot be reached, Detour returns the way to the polygon it found closest, so
    // the last polygon differs from the end's. A route cut off at kMaxPathPolys shows up the same
    // way.
    const bool partial = m.polyPath[polyCount - 1] != end.ref;
    // The goal has to lie on the last polygon of the chain for the straightened path to end there.
    if (partial) m.query->closestPointOnPoly(m.polyPath[polyCount - 1], &end.position.x, &goal.x, nullptr);

    int pointCount = 0;
    const dtStatus straightened =
        m.query->findStraightPath(&start.position.x, &goal.x, m.polyPath.data(), polyCount, m.straight.data(),
                                  nullptr, nullptr, &pointCount, kMaxStraightPoints);
    if (dtStatusFailed(straightened) || pointCount == 0) return path.status;

    path.corners.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        path.corners.emplace_back(m.straight[i * 3], m.straight[i * 3 + 1], m.straight[i * 3 + 2]);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

} // namespace gloam
