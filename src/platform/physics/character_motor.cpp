// The character controller's move: an upright capsule pushed through the world by convex sweeps.
//
// A move first pushes the capsule out of anything it was left inside, then goes in three passes:
// up (the move's rise, plus the step offset when stepping), sideways (collide and slide, up to four
// sweeps), and down (the move's fall, plus what the up pass climbed for the step). The capsule stops
// skinWidth short of whatever it hits, so the next sweep never starts in contact. Surfaces steeper
// than the slope limit are walls: the sideways pass slides along them horizontally and the down pass
// slides down them.
//
// Stepping is tried only when the plain move was stopped by a wall, and kept only when it got further
// and did not end up higher on a steep surface (which would be climbing the slope in hops).

#include "platform/physics/world_impl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kMinMove = 1e-6f;

Vec3 horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

struct Attempt {
    Vec3 position;
    CollisionFlags flags = kCollidedNone;
    bool grounded = false;
    bool landedOnSteep = false;
    float groundHeight = -INFINITY; // of the point it landed on
};

// One character's move, with the world it moves in.
class Motor {
  public:
    Motor(PhysicsWorld::Impl& w, BodyRecord& rec)
        : w_(w), rec_(rec), s_(rec.character->settings), shape_(PhysicsWorld::Impl::characterShape(s_)),
          cosSlopeLimit_(std::cos(s_.slopeLimit * kDeg2Rad)) {}

    // Pushes the capsule out of anything it overlaps, or is closer to than half the skin (placed there,
    // or something moved into it), one deepest contact at a time.
    Vec3 depenetrate(Vec3 centre) {
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            w_.findTouches(shape_, centre, 0.5f * s_.skinWidth, solids(), w_.touchScratch);
            const Touch* deepest = nullptr;
            for (const Touch& t : w_.touchScratch)
                if (!deepest || t.distance < deepest->distance) deepest = &t;
            if (!deepest) break;
            centre += deepest->normal * (s_.skinWidth - deepest->distance);
        }
        return centre;
    }

    Attempt attempt(Vec3 start, Vec3 motion, float stepUp) {
        Attempt a;
        Vec3 pos = start;
        const float rise = stepUp + std::max(0.0f, motion.y);
        float risen = 0;
        if (rise > 0) {
            const SweepHit h = sweep(pos, Vec3::up() * rise);
            risen = h.hit ? std::max(0.0f, h.distance - s_.skinWidth) : rise;
            if (h.hit) a.flags |= kCollidedAbove;
            pos.y += risen;
        }
        slideSideways(pos, horizontal(motion), a.flags);
        const float fall = std::min(risen, stepUp) + std::max(0.0f, -motion.y);
        fallDown(pos, fall, a);
        a.position = pos;
        return a;
    }

    float bottom(Vec3 centre) const { return centre.y - 0.5f * std::max(s_.height, 2 * s_.radius); }

    void commit(Vec3 centre) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(toBt(centre));
        rec_.body->setWorldTransform(t);
        rec_.body->setInterpolationWorldTransform(t);
        w_.world->updateSingleAabb(rec_.body.get());
        w_.markMoved(rec_);
    }

    SweepFilter solids() const {
        SweepFilter filter;
        filter.layers = w_.layerMasks[rec_.layer];
        filter.ignore = rec_.body.get();
        return filter;
    }

    SweepHit sweep(Vec3 from, Vec3 delta) const { return w_.sweep(shape_, from, delta, solids()); }

    bool walkable(Vec3 normal) const { return normal.y >= cosSlopeLimit_ - 1e-4f; }

    // The normal of the surface under a contact. Where the capsule's round bottom sits on an edge the
    // contact normal leans over; the surface itself is found by a short ray just past the contact.
    Vec3 surfaceUnder(const SweepHit& h, Vec3 centre) const {
        if (walkable(h.normal)) return h.normal;
        const Vec3 outward = horizontal(h.point - centre).normalized();
        const Vec3 origin = h.point + outward * 0.01f + Vec3::up() * 0.05f;
        const uint32_t mask = w_.layerMasks[rec_.layer];
        if (auto ray = w_.castRay(origin, Vec3::down(), 0.1f, mask, QueryTriggers::Ignore))
            return ray->normal;
        return h.normal;
    }

    // Collide and slide: walls (and steep slopes) turn the move along them, level with the ground;
    // walkable slopes turn it along their surface. The move never turns back on itself.
    void slideSideways(Vec3& pos, Vec3 move, CollisionFlags& flags) const {
        Vec3 remaining = move;
        Vec3 lastPlane;
        bool hadContact = false;
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = remaining.magnitude();
            if (length < kMinMove) return;
            // A skin further, so that a move ending right at a wall still stops short of it.
            const SweepHit h = sweep(pos, remaining * ((length + s_.skinWidth) / length));
            if (!h.hit) {
                pos += remaining;
                return;
            }
            const float travel = std::clamp(h.distance - s_.skinWidth, 0.0f, length);
            pos += remaining * (travel / length);
            Vec3 plane = h.normal;
            if (h.normal.y < -0.05f) {
                flags |= kCollidedAbove;
            } else if (walkable(h.normal)) {
                flags |= kCollidedBelow;
            } else {
                flags |= kCollidedSides;
                const Vec3 level = horizontal(h.normal).normalized();
                if (level != Vec3::zero()) plane = level;
            }
            Vec3 rest = remaining * (1.0f - travel / length);
            rest -= plane * Vec3::dot(rest, plane);
            if (hadContact) {
                // Into a corner: only along the crease of the two surfaces.
                const Vec3 crease = Vec3::cross(lastPlane, plane).normalized();
                if (crease != Vec3::zero()) rest = crease * Vec3::dot(rest, crease);
            }
            if (Vec3::dot(rest, move) <= 0) return;
            lastPlane = plane;
            hadContact = true;
            remaining = rest;
        }
    }

    // Drops by `fall`, feeling for ground a little further. On a steep surface the rest of the fall
    // slides down along it.
    void fallDown(Vec3& pos, float fall, Attempt& a) const {
        const float probe = 2.0f * s_.skinWidth;
        const SweepHit h = sweep(pos, Vec3::down() * (fall + probe));
        if (!h.hit) {
            pos.y -= fall;
            return;
        }
        const float travel = std::min(fall, std::max(0.0f, h.distance - s_.skinWidth));
        pos.y -= travel;
        if (h.normal.y <= 0.05f) return;
        a.flags |= kCollidedBelow;
        a.grounded = true;
        a.groundHeight = h.point.y;
        const Vec3 surface = surfaceUnder(h, pos);
        if (walkable(surface)) return;
        a.landedOnSteep = true;
        Vec3 rest = Vec3::down() * (fall - travel);
        rest -= h.normal * Vec3::dot(rest, h.normal);
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = rest.magnitude();
            if (length < kMinMove) return;
            const SweepHit next = sweep(pos, rest);
            if (!next.hit) {
                pos += rest;
                return;
            }
            const float step = std::max(0.0f, next.distance - s_.skinWidth);
            pos += rest * (step / length);
            rest = rest * (1.0f - step / length);
            rest -= next.normal * Vec3::dot(rest, next.normal);
            if (rest.y >= 0) return;
        }
    }

    PhysicsWorld::Impl& w_;
    BodyRecord& rec_;
    const CharacterSettings& s_;
    RoundShape shape_;
    float cosSlopeLimit_;
};

} // namespace

CollisionFlags PhysicsWorld::Impl::moveCharacter(BodyRecord& rec, Vec3 motion) {
    CharacterState& c = *rec.character;
    Motor motor(*this, rec);
    const Vec3 before = toVec3(rec.body->getWorldTransform().getOrigin());
    const Vec3 start = motor.depenetrate(before);

    Attempt result = motor.attempt(start, motion, 0.0f);
    const bool canStep = c.grounded && c.settings.stepOffset > 0 && motion.y <= 0 &&
                         horizontal(motion).sqrMagnitude() > kMinMove * kMinMove;
    if (canStep && (result.flags & kCollidedSides)) {
        const Attempt stepped = motor.attempt(start, motion, c.settings.stepOffset);
        // A step is what the capsule can land on within stepOffset of its feet; anything that leaves
        // it higher on a steep surface is a slope, not a step.
        const bool tooHigh = stepped.groundHeight > motor.bottom(start) + c.settings.stepOffset + 1e-3f;
        const bool climbedSlope = stepped.landedOnSteep && stepped.position.y > start.y + 1e-4f;
        const float plainProgress = horizontal(result.position - start).magnitude();
        const float steppedProgress = horizontal(stepped.position - start).magnitude();
        if (!tooHigh && !climbedSlope && steppedProgress > plainProgress + 1e-3f) result = stepped;
    }

    motor.commit(result.position);
    c.movedThisStep += result.position - before;
    c.flags = result.flags;
    c.grounded = result.grounded;
    return result.flags;
}

} // namespace gloam
