// Bakes a navigation mesh from a triangle soup: Recast voxelises the geometry tile by tile,
// Detour packs the polygons of each tile into one tiled mesh.

#include "platform/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/core/log.h"

namespace gloam {

namespace {

// The default dtQueryFilter, which NavMesh uses, passes a polygon only if it has a flag set, and
// Recast leaves the flags at zero. bakeTile therefore sets this one on walkable polygons.
constexpr unsigned short kWalkableFlag = 1;
constexpr float kMinRegionArea = 2.0f;     // m²: smaller islands are dropped
constexpr float kMergeRegionArea = 36.0f;  // m²: smaller regions are merged into a neighbour
constexpr float kMaxEdgeLength = 12.0f;    // m, along the mesh border
constexpr float kMaxSimplification = 1.3f; // cells a border may stray from the voxel outline
constexpr int kVertsPerPolygon = 6;
constexpr float kDetailSampleCells = 6.0f;   // height detail sampled every 6 cells,
constexpr float kDetailMaxErrorCells = 0.5f; // and added where the surface strays half a cell
constexpr int kMinTileSize = 16;
constexpr int kMaxTileCells = 4096; // per side, border included
constexpr int kPolyRefBits = 22;    // tile and polygon bits; 32-bit references keep 10 for salt

// Recast reports what went wrong through its context: keep the first error for the message.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) {}
    std::string firstError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError.assign(msg, static_cast<std::size_t>(len));
    }
};

// One deleter for the Recast objects and the Detour mesh: overloading picks the matching free
// function, so an early return in bakeTile or build releases whatever is held through RecastPtr.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns the first problem found, or an empty string. The cell sizes must be above zero because
// prepareConfig and build divide by them. NaN makes the ordering comparisons false, so the range
// tests alone would let it through and isfinite is asked as well.
std::string checkSettings(const NavBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize)) return cat("cell size ", s.cellSize, " must be a positive number of metres");
    if (!positive(s.cellHeight))
        return cat("cell height ", s.cellHeight, " must be a positive number of metres");
    if (!positive(s.agentHeight))
        return cat("agent height ", s.agentHeight, " must be a positive number of metres");
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f)
        return cat("agent radius ", s.agentRadius, " must be zero or more metres");
    if (!std::isfinite(s.maxClimb) || s.maxClimb < 0.0f)
        return cat("max climb ", s.maxClimb, " must be zero or more metres");
    if (!std::isfinite(s.maxSlope) || s.maxSlope < 0.0f || s.maxSlope >= 90.0f)
        return cat("max slope ", s.maxSlope, " must be at least 0 and under 90 degrees");
    if (s.threads < 0) return cat("threads ", s.threads, " must be 0 (one per core) or more");
    if (s.tileSize != 0 && s.tileSize < kMinTileSize)
        return cat("tile size ", s.tileSize, " must be 0 (one tile) or at least ", kMinTileSize, " cells");
    return {};
}

// Returns the first problem found, or an empty string. Passing it is what lets build read the
// vertex of indices[0] and lets bucketTriangles and bakeTile follow indices without bounds checks.
// A bad index is reported by triangle: position 7 belongs to triangle 2. Unused vertices must be
// finite too.
std::string checkGeometry(const NavGeometry& g) {
    if (g.indices.size() % 3 != 0)
        return cat("there are ", g.indices.size(), " triangle indices, expected a multiple of 3");
    if (g.indices.empty()) return "there are no triangles";
    for (std::size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] >= g.vertices.size())
            return cat("triangle ", i / 3, " uses vertex ", g.indices[i], ", but there are only ",
                       g.vertices.size(), " vertices");
    for (std::size_t i = 0; i < g.vertices.size(); ++i)
        if (!finite(g.vertices[i])) return cat("vertex ", i, " is not a finite point");
    return {};
}

int nextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

int log2Floor(int v) {
    int bits = 0;
    while (v > 1) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// Everything the tiles share: the input in Recast's form and the tile grid over it.
struct Bake {
    explicit Bake(const NavBuildSettings& s) : settings(s) {}
    // Only a reference: the settings must outlive the Bake. build fills the struct before it
    // starts the threads, and bakeTile takes it const, so they read it without a lock.
    const NavBuildSettings& settings;
    std::vector<float> verts; // x, y, z per vertex
    std::vector<int> tris;    // three per triangle
    std::vector<unsigned char> areas;
    Vec3 boundsMin, boundsMax;
    // The voxel grid's floor. Recast rounds a surface up to the next cell boundary; with the
    // grid laid a hair under whole multiples of the cell height, surfaces at such heights (the
    // usual authored ones) come out where they are instead of up to a cell above.
    float floorY = 0.0f;
    int tileCells = 0;
    float tileWorld = 0.0f;
    int tilesX = 0, tilesZ = 0;
    int maxPolysPerTile = 0;
    rcConfig config{};
    // Triangles touching each tile (border included), as offsets into tileTris.
    std::vector<int> tileStart, tileTris;
};

// Turns settings in metres into whole cells, rounding against the agent: height and radius up,
// climb down. The defaults give 1.8 / 0.2 = 9 cells of height, 0.4 / 0.2 = 2 of climb, and 0.5 /
// 0.3 = 1.67, so 2 of radius. tileCells must be set first; the bounds stay zero here because
// bakeTile sets them in its own copy.
void prepareConfig(Bake& b) {
    const NavBuildSettings& s = b.settings;
    rcConfig& c = b.config;
    std::memset(&c, 0, sizeof c);
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    c.maxSimplificationError = kMaxSimplification;
    c.minRegionArea = static_cast<int>(kMinRegionArea / (s.cellSize * s.cellSize));
    c.mergeRegionArea = static_cast<int>(kMergeRegionArea / (s.cellSize * s.cellSize));
    c.maxVertsPerPoly = kVertsPerPolygon;
    c.tileSize = b.tileCells;
    // The extra ring lets a tile see past its own edge; without it erosion would treat the edge as
    // a wall and leave gaps between tiles. With a radius of 2 cells it is 5 wide, so a 64-cell
    // tile is baked as 74 x 74.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = s.cellSize * kDetailSampleCells;
    c.detailSampleMaxError = s.cellHeight * kDetailMaxErrorCells;
}

// A counting sort of triangles by tile: the first pass counts, a running sum turns counts into
// offsets, the second pass writes. Counts are kept one slot up, so tiles with 2, 0 and 3 triangles
// give 0, 2, 0, 3 and then 0, 2, 2, 5, and tile 2 owns entries 2 to 4. Within a tile the order
// follows the input.
void bucketTriangles(Bake& b) {
    const float border = static_cast<float>(b.config.borderSize) * b.config.cs;
    const int triCount = static_cast<int>(b.tris.size() / 3);
    const auto tileRange = [&](int t, int& x0, int& x1, int& z0, int& z1) {
        float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const float* v = &b.verts[static_cast<std::size_t>(b.tris[t * 3 + k]) * 3];
            minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]), maxZ = std::max(maxZ, v[2]);
        }
        const auto cell = [&](float w, float origin, int count) {
            // The clamp puts a triangle on the far edge of the area into the last tile rather than
            // one past it.
            return std::clamp(static_cast<int>(std::floor((w - origin) / b.tileWorld)), 0, count - 1);
        };
        // Widening by the border brings in geometry from next door: with 19.2 m tiles and a 1.5 m
        // border, a triangle from 18 to 19 m covers 16.5 to 20.5 and goes into tiles 0 and 1.
        x0 = cell(minX - border, b.boundsMin.x, b.tilesX), x1 = cell(maxX + border, b.boundsMin.x, b.tilesX);
        z0 = cell(minZ - border, b.boundsMin.z, b.tilesZ), z1 = cell(maxZ + border, b.boundsMin.z, b.tilesZ);
    };
    b.tileStart.assign(static_cast<std::size_t>(b.tilesX * b.tilesZ) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int> fill;
        if (pass == 1) {
            for (std::size_t i = 1; i < b.tileStart.size(); ++i)
                b.tileStart[i] += b.tileStart[i - 1];
            b.tileTris.resize(static_cast<std::size_t>(b.tileStart.back()));
            // Write cursors, one per tile; tileStart itself must stay intact, since bakeTile reads
            // its ranges from it.
            fill.assign(b.tileStart.begin(), b.tileStart.end() - 1);
        }
        for (int t = 0; t < triCount; ++t) {
            int x0, x1, z0, z1;
            tileRange(t, x0, x1, z0, z1);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const int tile = z * b.tilesX + x;
                    if (pass == 0)
                        ++b.tileStart[static_cast<std::size_t>(tile) + 1];
                    else
                        b.tileTris[static_cast<std::size_t>(fill[static_cast<std::size_t>(tile)]++)] = t;
                }
        }
    }
}

// A plain pointer without a destructor: build has to free it, unless addTile hands it to the mesh.
struct TileData {
    unsigned char* data = nullptr; // Detour's allocation; null for a tile with nothing walkable
    int size = 0;
};

// One tile through Recast's pipeline. False with ctx.firstError (or `why`) set when a step fails.
bool bakeTile(const Bake& b, int tx, int tz, BuildContext& ctx, TileData& out, std::string& why) {
    rcConfig cfg = b.config;
    cfg.bmin[0] = b.boundsMin.x + static_cast<float>(tx) * b.tileWorld;
    cfg.bmin[1] = b.floorY;
    cfg.bmin[2] = b.boundsMin.z + static_cast<float>(tz) * b.tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + b.tileWorld;
    cfg.bmax[1] = b.boundsMax.y;
    cfg.bmax[2] = cfg.bmin[2] + b.tileWorld;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With the defaults tile 1 spans 19.2 to 38.4 m from the area's corner and becomes 17.7 to
    // 39.9: 22.2 m, the 74 cells of cfg.width.
    cfg.bmin[0] -= border, cfg.bmin[2] -= border;
    cfg.bmax[0] += border, cfg.bmax[2] += border;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    const int tile = tz * b.tilesX + tx;
    for (int i = b.tileStart[static_cast<std::size_t>(tile)];
         i < b.tileStart[static_cast<std::size_t>(tile) + 1]; ++i) {
        const int t = b.tileTris[static_cast<std::size_t>(i)];
        const int* tri = &b.tris[static_cast<std::size_t>(t) * 3];
        // Triangles too steep to walk are drawn too, with a null area, so they still block. Where
        // two spans merge with tops no more than walkableClimb apart, the walkable area wins.
        if (!rcRasterizeTriangle(&ctx, &b.verts[static_cast<std::size_t>(tri[0]) * 3],
                                 &b.verts[static_cast<std::size_t>(tri[1]) * 3],
                                 &b.verts[static_cast<std::size_t>(tri[2]) * 3],
                                 b.areas[static_cast<std::size_t>(t)], *solid, cfg.walkableClimb))
            return false;
    }
    // Step-sized obstacles are walked over; ledges and spans without head room are not walkable.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The filter above can turn spans walkable, so the two that clear them have to come after it.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return false;
    solid.reset();
    // Shrinking the walkable area by the agent's radius lets agents be treated as points.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return false;
    // The regions are grown from this distance field, so it has to be built first. Passing the
    // border size to the next step keeps polygons out of the extra ring, which the neighbouring
    // tiles cover themselves.
    if (!rcBuildDistanceField(&ctx, *compact)) return false;
    if (!rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    // Nothing walkable is a success: out.data stays null and build skips the tile.
    if (contours->nconts == 0) return true;

    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return false;
    // Recast lifts the height detail it adds by one cell above the voxel tops the polygons'
    // corners sit on; without this, agents float a cell high wherever the ground is not flat.
    for (int i = 0; i < detail->nverts; ++i)
        detail->verts[i * 3 + 1] -= cfg.ch;
    // Detour refuses to pack a tile without polygons, so this has to return first.
    if (polys->npolys == 0) return true;
    if (polys->npolys > b.maxPolysPerTile) {
        why = cat("tile (", tx, ", ", tz, ") has ", polys->npolys, " polygons, more than the ",
                  b.maxPolysPerTile, " a tile can hold: use smaller tiles");
        return false;
    }
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = b.settings.agentHeight;
    params.walkableRadius = b.settings.agentRadius;
    params.walkableClimb = b.settings.maxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off the polygon mesh's bounds; cfg.bmin would shift the
    // tile by the border.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        why = cat("tile (", tx, ", ", tz, ") could not be packed (", polys->nverts, " vertices, ",
                  polys->npolys, " polygons)");
        return false;
    }
    return true;
}

} // namespace

// Checks the input, lays out the grid, bakes the tiles into separate slots, then adds them to one
// mesh from the calling thread. Failures go through fail, which returns a null mesh with the
// reason in error.
NavBuildResult NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                              std::string_view source) {
    NavBuildResult result;
    const auto fail = [&](const std::string& why) {
        result.error = cat(source, ": cannot bake the navigation mesh: ", why);
        return std::move(result);
    };
    if (std::string why = checkSettings(settings); !why.empty()) return fail(why);
    if (std::string why = checkGeometry(geometry); !why.empty()) return fail(why);

    Bake b(settings);
    b.verts.reserve(geometry.vertices.size() * 3);
    // Starts from a vertex that is in use: the bounds cover only indexed vertices, so a stray
    // unused one does not enlarge the grid.
    b.boundsMin = b.boundsMax = geometry.vertices[geometry.indices[0]];
    for (const Vec3& v : geometry.vertices)
        b.verts.insert(b.verts.end(), {v.x, v.y, v.z});
    for (const std::uint32_t i : geometry.indices) {
        b.tris.push_back(static_cast<int>(i));
        b.boundsMin = Vec3::min(b.boundsMin, geometry.vertices[i]);
        b.boundsMax = Vec3::max(b.boundsMax, geometry.vertices[i]);
    }
    // With the lowest point at 0 and cells 0.2 m high the floor is -0.198. A surface at 0 is then
    // 0.99 cells up, rounds to 1 and comes out at 0.002.
    b.floorY = (std::floor(b.boundsMin.y / settings.cellHeight) - 1.0f + 0.01f) * settings.cellHeight;
    const int vertCount = static_cast<int>(geometry.vertices.size());
    const int triCount = static_cast<int>(geometry.triangleCount());

    BuildContext ctx;
    // Recast only sets the triangles that face up within the slope limit, so the rest must start
    // as null.
    b.areas.assign(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, settings.maxSlope, b.verts.data(), vertCount, b.tris.data(), triCount,
                            b.areas.data());

    int gridW = 0, gridH = 0;
    rcCalcGridSize(&b.boundsMin.x, &b.boundsMax.x, settings.cellSize, &gridW, &gridH);
    // An area under half a cell wide rounds to 0 cells; at least 1 keeps tileCells and the tile
    // counts above zero.
    gridW = std::max(gridW, 1), gridH = std::max(gridH, 1);
    b.tileCells = settings.tileSize > 0 ? settings.tileSize : std::max(gridW, gridH);
    b.tileWorld = static_cast<float>(b.tileCells) * settings.cellSize;
    // Rounds up: 100 cells in tiles of 64 make (100 + 63) / 64 = 2 tiles.
    b.tilesX = (gridW + b.tileCells - 1) / b.tileCells;
    b.tilesZ = (gridH + b.tileCells - 1) / b.tileCells;
    prepareConfig(b);
    if (b.config.width > kMaxTileCells)
        return fail(cat("a tile of ", b.config.width, " cells a side is too large (the limit is ",
                        kMaxTileCells, "): use tiles or larger cells"));
    // Tile and polygon numbers share 22 bits: 6 tiles round up to 8 and take 3, leaving 19, or
    // 524288 polygons per tile. The limit of 14 tile bits leaves at least 8, or 256 polygons.
    const int tileBits = log2Floor(nextPow2(b.tilesX * b.tilesZ));
    if (tileBits > kPolyRefBits - 8)
        return fail(cat("the area needs ", b.tilesX, " x ", b.tilesZ, " tiles, too many: use larger tiles"));
    b.maxPolysPerTile = 1 << (kPolyRefBits - tileBits);
    bucketTriangles(b);

    dtNavMeshParams meshParams;
    std::memset(&meshParams, 0, sizeof meshParams);
    rcVcopy(meshParams.orig, &b.boundsMin.x);
    meshParams.tileWidth = b.tileWorld;
    meshParams.tileHeight = b.tileWorld;
    // Detour derives its bit split from these two and refuses fewer than 10 bits of salt; 32 - 22
    // leaves just that.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = b.maxPolysPerTile;
    RecastPtr<dtNavMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&meshParams))) return fail("Detour refused the tile layout");

    // Tiles are independent: bake them on as many threads as asked, then add them in order,
    // so the mesh and any error are the same however many threads ran.
    const int tileCount = b.tilesX * b.tilesZ;
    // One slot per tile, sized before the threads start, so each thread writes to its own elements
    // without a lock.
    std::vector<TileData> tiles(static_cast<std::size_t>(tileCount));
    std::vector<std::string> errors(static_cast<std::size_t>(tileCount));
    std::atomic<int> nextTile{0};
    std::atomic<int> firstFailed{tileCount}; // tiles past a failed one need not be baked
    const auto work = [&] {
        BuildContext tileCtx;
        // The increment gives each tile number to one thread. A thread whose tile failed stops at
        // its next number, which is above firstFailed.
        for (int t = nextTile++; t < tileCount && t < firstFailed; t = nextTile++) {
            const int tx = t % b.tilesX, tz = t / b.tilesX;
            std::string why;
            if (bakeTile(b, tx, tz, tileCtx, tiles[static_cast<std::size_t>(t)], why)) continue;
            errors[static_cast<std::size_t>(t)] =
                why.empty() ? cat("tile (", tx, ", ", tz,
                                  "): ", tileCtx.firstError.empty() ? "Recast failed" : tileCtx.firstError)
                            : why;
            // Lowers firstFailed to t unless a lower tile is already there; a lost race reloads
            // seen and tests again. A tile below the failures so far is still baked, so the lowest
            // failing tile is found however the threads interleave, and the scan of errors reports
            // that one.
            for (int seen = firstFailed; t < seen && !firstFailed.compare_exchange_weak(seen, t);) {
            }
        }
    };
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0. The calling thread counts as one, so helpers start at 1
    // and a single tile starts none.
    const int threads =
        std::clamp(settings.threads > 0 ? settings.threads : std::max(hardware, 1), 1, tileCount);
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();

    // Frees the slots from `from` on; data in earlier slots belongs to the mesh by then. dtFree
    // accepts the null of an empty tile.
    const auto freeTiles = [&](std::size_t from) {
        for (std::size_t i = from; i < tiles.size(); ++i)
            dtFree(tiles[i].data);
    };
    for (const std::string& why : errors)
        if (!why.empty()) {
            freeTiles(0);
            return fail(why);
        }
    int walkableTiles = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i].data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the data, but only once the tile is added; a
        // refused one still belongs to this function, so freeing starts at i itself.
        if (dtStatusFailed(mesh->addTile(tiles[i].data, tiles[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
            freeTiles(i);
            return fail(cat("tile (", static_cast<int>(i) % b.tilesX, ", ", static_cast<int>(i) / b.tilesX,
                            ") could not be added"));
        }
        ++walkableTiles;
    }
    if (walkableTiles == 0)
        return fail(cat("no walkable surface: no face is both flat enough (", settings.maxSlope,
                        " degrees at most) and roomy enough for an agent of radius ", settings.agentRadius,
                        " m and height ", settings.agentHeight, " m"));

    // adopt owns the mesh from here and frees it if its query cannot be set up.
    result.mesh = adopt(mesh.release(), settings);
    if (!result.mesh) return fail("Detour could not set up its queries");
    return result;
}

} // namespace gloam
