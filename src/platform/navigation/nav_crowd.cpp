#include "platform/navigation/nav_crowd.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/navigation/nav_detour.h"

namespace gloam {

namespace {

constexpr int kMaxPathPolys = 512;                     // per agent; a longer path is walked in stages
constexpr int kMaxCorners = 4;                         // corners looked at each step
constexpr int kMaxStraightPoints = 256;                // for the remaining distance
constexpr Vec3 kWideSearchExtent{25.0f, 10.0f, 25.0f}; // second look for a destination far off the mesh
constexpr float kArriveDistance = 0.01f;               // m short of the stopping point counts as there
constexpr float kResumeDistance = 0.1f;   // m an arrived agent may be pushed before it walks back
constexpr float kRetargetDistance = 1.0f; // m a destination may move before a fresh search
constexpr float kTurnMinSpeed = 0.01f;    // m/s below which an agent does not turn
constexpr float kStallTime = 0.25f;       // s without getting closer, jammed among others, counts as there
constexpr float kStallProgress = 0.01f;   // m closer that counts as progress
constexpr float kStallReachRadii = 4.0f;  // only this near the stopping point
constexpr float kOptimizeRangeRadii = 30.0f;
constexpr float kArrivedShare = 0.2f; // of an overlap taken by an arrived agent against a walking one
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}
float flatDistance(Vec3 a, Vec3 b) {
    return flat(a - b).magnitude();
}
Vec3 toVec3(const float* p) {
    return {p[0], p[1], p[2]};
}
// Also turns NaN into 0, so bad parameters stop an agent rather than fling it.
float nonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}

struct Agent {
    std::uint32_t generation = 0;
    bool alive = false;
    NavAgentParams params;
    bool onMesh = false;
    bool stopped = false;
    Vec3 position, velocity;
    Quat rotation;

    bool hasDestination = false;
    Vec3 requested;       // the destination asked for
    bool pending = false; // requested but not yet planned
    bool hasPath = false;
    NavPathStatus status = NavPathStatus::Invalid;
    Vec3 plannedFor;        // the snapped destination of the last full search
    bool truncated = false; // the last search ran out of room: search again from its end
    bool arrived = false;
    float closest = kInfinity; // nearest it has come to its stopping point on this path
    float stalled = 0.0f;      // seconds without getting closer
    Vec3 steeringTarget;
    unsigned int straightenedAt = 0; // the polygon the path was last straightened from
    mutable float remaining = -1.0f; // cached remaining distance; negative: not known

    std::unique_ptr<dtPathCorridor> corridor;
};

} // namespace

struct NavCrowd::Impl {
    std::shared_ptr<const NavMesh> mesh;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<Agent> agents;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Vec3> push;
    std::vector<dtPolyRef> pathPolys = std::vector<dtPolyRef>(kMaxPathPolys);
    std::vector<float> straight = std::vector<float>(kMaxStraightPoints * 3);
    float cornerVerts[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};

    ~Impl() { dtFreeNavMeshQuery(query); }

    Agent* find(NavAgentId id) {
        if (!id.valid() || id.index >= agents.size()) return nullptr;
        Agent& a = agents[id.index];
        return a.alive && a.generation == id.generation ? &a : nullptr;
    }

    bool place(Agent& a, Vec3 position) {
        if (!query) return false;
        const NavPoint p = snapToMesh(*query, filter, position, kNavSearchExtent);
        if (!p.ref) return false;
        a.corridor->reset(p.ref, &p.position.x);
        a.position = p.position;
        a.onMesh = true;
        return true;
    }

    void dropPath(Agent& a) {
        a.hasPath = false;
        a.pending = false;
        a.hasDestination = false;
        a.status = NavPathStatus::Invalid;
        a.arrived = false;
        a.truncated = false;
        a.remaining = -1.0f;
        if (a.onMesh) a.corridor->reset(a.corridor->getFirstPoly(), &a.position.x);
    }

    void plan(Agent& a);
    int findCorners(Agent& a);
    float pathRemaining(const Agent& a);
    struct Contact {
        bool any = false;             // touches another agent
        bool arrivedSameGoal = false; // touches one that has arrived where this one is going
    };
    Contact contact(const Agent& a) const;
    void move(Agent& a, float dt);
    void separate();
};

void NavCrowd::Impl::plan(Agent& a) {
    a.pending = false;
    a.remaining = -1.0f;
    NavPoint end = snapToMesh(*query, filter, a.requested, kNavSearchExtent);
    if (!end.ref) end = snapToMesh(*query, filter, a.requested, kWideSearchExtent);
    const auto invalid = [&] {
        a.hasPath = false;
        a.status = NavPathStatus::Invalid;
        a.arrived = false;
        a.corridor->reset(a.corridor->getFirstPoly(), &a.position.x);
    };
    if (!end.ref) return invalid();
    const bool crept = Vec3::distance(end.position, a.plannedFor) <= kRetargetDistance;
    // The closest reachable point hardly moves when an unreachable destination creeps: keep the path.
    if (a.hasPath && a.status == NavPathStatus::Partial && !a.truncated && crept) return;

    // A destination that only crept (a walking target) slides the path's end: no fresh search.
    if (a.hasPath && a.status == NavPathStatus::Complete && !a.truncated && crept) {
        a.corridor->moveTargetPosition(&end.position.x, query, &filter);
        const Vec3 reached = toVec3(a.corridor->getTarget());
        if (a.corridor->getLastPoly() == end.ref && Vec3::distance(reached, end.position) < 1e-3f) return;
    }

    int count = 0;
    const dtStatus found = query->findPath(a.corridor->getFirstPoly(), end.ref, a.corridor->getPos(),
                                           &end.position.x, &filter, pathPolys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return invalid();
    Vec3 goal = end.position;
    const bool partial = pathPolys[static_cast<std::size_t>(count - 1)] != end.ref;
    if (partial)
        query->closestPointOnPoly(pathPolys[static_cast<std::size_t>(count - 1)], &end.position.x, &goal.x,
                                  nullptr);
    a.corridor->setCorridor(&goal.x, pathPolys.data(), count);
    a.hasPath = true;
    a.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    a.truncated = partial && dtStatusDetail(found, DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL);
    a.plannedFor = end.position;
    a.arrived = false;
    a.closest = kInfinity;
    a.stalled = 0.0f;
    a.straightenedAt = 0;
}

int NavCrowd::Impl::findCorners(Agent& a) {
    return a.corridor->findCorners(cornerVerts, cornerFlags, cornerPolys, kMaxCorners, query, &filter);
}

float NavCrowd::Impl::pathRemaining(const Agent& a) {
    int count = 0;
    query->findStraightPath(a.corridor->getPos(), a.corridor->getTarget(), a.corridor->getPath(),
                            a.corridor->getPathCount(), straight.data(), nullptr, nullptr, &count,
                            kMaxStraightPoints);
    if (count == 0) return flatDistance(a.position, toVec3(a.corridor->getTarget()));
    float sum = 0.0f;
    for (int i = 1; i < count; ++i)
        sum += Vec3::distance(toVec3(&straight[static_cast<std::size_t>(i - 1) * 3]),
                              toVec3(&straight[static_cast<std::size_t>(i) * 3]));
    // A path with more corners than the buffer: finish the estimate in a straight line.
    if (count == kMaxStraightPoints)
        sum += Vec3::distance(toVec3(&straight[static_cast<std::size_t>(count - 1) * 3]),
                              toVec3(a.corridor->getTarget()));
    return sum;
}

NavCrowd::Impl::Contact NavCrowd::Impl::contact(const Agent& a) const {
    Contact c;
    const Vec3 goal = toVec3(a.corridor->getTarget());
    for (const Agent& o : agents) {
        if (&o == &a || !o.alive || !o.onMesh) continue;
        const float reach = nonNegative(a.params.radius) + nonNegative(o.params.radius);
        if (flatDistance(a.position, o.position) > reach + kResumeDistance) continue;
        c.any = true;
        if (o.arrived && o.hasPath && flatDistance(goal, toVec3(o.corridor->getTarget())) <= reach) {
            c.arrivedSameGoal = true;
            break;
        }
    }
    return c;
}

void NavCrowd::Impl::move(Agent& a, float dt) {
    const float speed = nonNegative(a.params.speed);
    const float accel = std::max(nonNegative(a.params.acceleration), 1e-4f);
    const float stopping = nonNegative(a.params.stoppingDistance);

    Vec3 vel = flat(a.velocity);
    if (vel.magnitude() > speed) vel = vel.normalized() * speed;

    Vec3 desired;
    float stepLimit = kInfinity; // how far this step may go before passing the stopping point
    a.steeringTarget = a.position;
    if (a.hasPath && !a.stopped) {
        int corners = findCorners(a);
        if (corners >= 2 && a.corridor->getFirstPoly() != a.straightenedAt) {
            // Cut across to the corner after next when it is in plain sight; worth a look each
            // time the agent enters another polygon.
            a.straightenedAt = a.corridor->getFirstPoly();
            a.corridor->optimizePathVisibility(&cornerVerts[3], kOptimizeRangeRadii * a.params.radius, query,
                                               &filter);
            corners = findCorners(a);
        }
        const bool endInSight = corners == 0 || (cornerFlags[corners - 1] & DT_STRAIGHTPATH_END);
        float remaining = 0.0f;
        Vec3 from = a.position;
        for (int i = 0; i < corners; ++i) {
            const Vec3 c = toVec3(&cornerVerts[i * 3]);
            remaining += Vec3::distance(from, c);
            from = c;
        }
        const float brakingDistance = speed * speed / (2.0f * accel);
        if (!endInSight && remaining <= brakingDistance + stopping + kResumeDistance)
            remaining = pathRemaining(a);

        const float left = remaining - stopping;
        if (left < a.closest - kStallProgress) {
            a.closest = left;
            a.stalled = 0.0f;
        } else {
            a.stalled += dt;
        }
        // Agents sent to one spot cannot all stand on it. One touching a neighbour that has
        // arrived there, or jammed among others close by, has arrived too, instead of shoving forever.
        bool there = left <= kArriveDistance || (a.arrived && left <= kResumeDistance);
        if (!there) {
            const Contact c = contact(a);
            there = c.arrivedSameGoal || (c.any && a.stalled >= kStallTime &&
                                          left <= kStallReachRadii * nonNegative(a.params.radius));
        }
        if (there) {
            if (!a.arrived && a.truncated) a.pending = true; // walked to the end of a clipped search
            a.arrived = true;
            a.closest = left; // stalled keeps counting: a jammed agent stays put while the jam lasts
            vel = {};
        } else {
            a.arrived = false;
            const Vec3 corner = toVec3(&cornerVerts[0]);
            a.steeringTarget = corner;
            const float wanted = std::min(speed, std::sqrt(2.0f * accel * left));
            desired = flat(corner - a.position).normalized() * wanted;
            if (corners == 1) stepLimit = left;
        }
    }
    if (!a.arrived) {
        Vec3 change = desired - vel;
        const float maxChange = accel * dt;
        if (change.magnitude() > maxChange) change = change.normalized() * maxChange;
        vel += change;
        if (vel.magnitude() > speed) vel = vel.normalized() * speed;
    }

    Vec3 step = vel * dt;
    const float stepLength = step.magnitude();
    if (stepLength > stepLimit) step = step * (stepLimit / stepLength);
    if (step.sqrMagnitude() > 0.0f) {
        const Vec3 wanted = a.position + step;
        a.corridor->movePosition(&wanted.x, query, &filter);
        const Vec3 reached = toVec3(a.corridor->getPos());
        a.velocity = (reached - a.position) / dt;
        a.position = reached;
        a.remaining = -1.0f;
    } else {
        a.velocity = {};
    }

    if (a.params.updateRotation) {
        const Vec3 heading = flat(a.velocity);
        if (heading.magnitude() > kTurnMinSpeed) {
            const float yaw = std::atan2(heading.x, heading.z) * kRad2Deg;
            a.rotation = Quat::rotateTowards(a.rotation, Quat::euler(0.0f, yaw, 0.0f),
                                             nonNegative(a.params.angularSpeed) * dt);
        }
    }
}

// Overlapping agents are pushed apart. One that has arrived mostly holds its ground against one
// that has not, yet still gives way a little, so that it cannot block a passage for good.
void NavCrowd::Impl::separate() {
    push.assign(agents.size(), Vec3{});
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const Agent& a = agents[i];
        if (!a.alive || !a.onMesh) continue;
        for (std::size_t j = i + 1; j < agents.size(); ++j) {
            const Agent& b = agents[j];
            if (!b.alive || !b.onMesh) continue;
            if (std::fabs(a.position.y - b.position.y) > std::max(a.params.height, b.params.height)) continue;
            const float reach = nonNegative(a.params.radius) + nonNegative(b.params.radius);
            const Vec3 apart = flat(b.position - a.position);
            const float distance = apart.magnitude();
            if (distance >= reach) continue;
            // Agents on the very same spot part along x, lower index to the left.
            const Vec3 normal = distance > 1e-4f ? apart / distance : Vec3::right();
            const float overlap = reach - distance;
            const float shareA =
                a.arrived == b.arrived ? 0.5f : (a.arrived ? kArrivedShare : 1.0f - kArrivedShare);
            push[i] -= normal * (overlap * shareA);
            push[j] += normal * (overlap * (1.0f - shareA));
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (push[i].sqrMagnitude() == 0.0f) continue;
        Agent& a = agents[i];
        const Vec3 wanted = a.position + push[i];
        a.corridor->movePosition(&wanted.x, query, &filter);
        a.position = toVec3(a.corridor->getPos());
        a.remaining = -1.0f;
    }
}

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh) : impl_(std::make_unique<Impl>()) {
    impl_->mesh = std::move(mesh);
    if (!impl_->mesh) return;
    impl_->query = dtAllocNavMeshQuery();
    if (impl_->query && dtStatusFailed(impl_->query->init(impl_->mesh->detourMesh(),
                                                          navSearchNodes(impl_->mesh->polygonCount())))) {
        dtFreeNavMeshQuery(impl_->query);
        impl_->query = nullptr;
    }
}

NavCrowd::~NavCrowd() = default;

NavAgentId NavCrowd::addAgent(Vec3 position, const NavAgentParams& params, Quat rotation) {
    Impl& m = *impl_;
    std::uint32_t index;
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.agents.size());
        Agent& fresh = m.agents.emplace_back();
        fresh.corridor = std::make_unique<dtPathCorridor>();
        fresh.corridor->init(kMaxPathPolys);
    }
    Agent& a = m.agents[index];
    const std::uint32_t generation = a.generation + 1;
    std::unique_ptr<dtPathCorridor> corridor = std::move(a.corridor);
    a = Agent{};
    a.generation = generation;
    a.corridor = std::move(corridor);
    a.alive = true;
    a.params = params;
    a.rotation = rotation;
    a.position = position;
    a.corridor->reset(0, &position.x);
    m.place(a, position);
    return {index, generation};
}

void NavCrowd::removeAgent(NavAgentId id) {
    Agent* a = impl_->find(id);
    if (!a) return;
    a->alive = false;
    impl_->freeSlots.push_back(id.index);
}

bool NavCrowd::contains(NavAgentId id) const {
    return impl_->find(id) != nullptr;
}

int NavCrowd::agentCount() const {
    return static_cast<int>(impl_->agents.size() - impl_->freeSlots.size());
}

NavAgentParams NavCrowd::params(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->params : NavAgentParams{};
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    if (Agent* a = impl_->find(id)) a->params = params;
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->stopped;
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    if (Agent* a = impl_->find(id)) a->stopped = stopped;
}

bool NavCrowd::setDestination(NavAgentId id, Vec3 target) {
    Agent* a = impl_->find(id);
    if (!a || !a->onMesh) return false;
    if (a->hasDestination && a->requested == target && (a->hasPath || a->pending)) return true;
    a->hasDestination = true;
    a->requested = target;
    a->pending = true;
    a->remaining = -1.0f;
    return true;
}

void NavCrowd::resetPath(NavAgentId id) {
    if (Agent* a = impl_->find(id)) impl_->dropPath(*a);
}

bool NavCrowd::warp(NavAgentId id, Vec3 position) {
    Agent* a = impl_->find(id);
    if (!a || !impl_->place(*a, position)) return false;
    impl_->dropPath(*a);
    a->velocity = {};
    return true;
}

void NavCrowd::setRotation(NavAgentId id, Quat rotation) {
    if (Agent* a = impl_->find(id)) a->rotation = rotation;
}

Vec3 NavCrowd::position(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->position : Vec3{};
}

Vec3 NavCrowd::velocity(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->velocity : Vec3{};
}

Quat NavCrowd::rotation(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a ? a->rotation : Quat::identity();
}

bool NavCrowd::isOnMesh(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->onMesh;
}

bool NavCrowd::pathPending(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->pending;
}

bool NavCrowd::hasPath(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->hasPath;
}

NavPathStatus NavCrowd::pathStatus(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    return a && a->hasPath ? a->status : NavPathStatus::Invalid;
}

Vec3 NavCrowd::destination(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a) return {};
    if (a->pending || (a->hasDestination && !a->hasPath)) return a->requested;
    if (a->hasPath) return toVec3(a->corridor->getTarget());
    return a->position;
}

Vec3 NavCrowd::steeringTarget(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a) return {};
    return a->hasPath ? a->steeringTarget : a->position;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Agent* a = impl_->find(id);
    if (!a) return 0.0f;
    if (a->pending) return kInfinity;
    if (!a->hasPath) return 0.0f;
    if (a->remaining < 0.0f) a->remaining = impl_->pathRemaining(*a);
    return a->remaining;
}

void NavCrowd::update(float dt) {
    Impl& m = *impl_;
    if (!m.query || !(dt > 0.0f) || !std::isfinite(dt)) return;
    for (Agent& a : m.agents)
        if (a.alive && a.onMesh && a.pending) m.plan(a);
    for (Agent& a : m.agents)
        if (a.alive && a.onMesh) m.move(a, dt);
    m.separate();
}

} // namespace gloam
