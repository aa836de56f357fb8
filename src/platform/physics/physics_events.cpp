// Telling components about the contacts of a step, and the exits of a collider being destroyed.
//
// Receivers are gathered as handles first and checked before each call: a callback may disable,
// deactivate or destroy anything, its own object included, and add components.

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace gloam {

namespace {

// Turns each contact event of a step into callbacks on the components of both objects, and keeps
// the list of pairs now touching. An event is first noted in that list, then sorted by phase and
// by trigger or collision, and Teller runs the matching hook for one side and then the other. When
// a collider is destroyed, the list supplies the exits that no later step could tell, so it must
// be current before any callback runs. All tells share one scratch list, each using only the part
// it appended.
enum class Phase { Enter, Stay, Exit };

Phase phaseOf(ContactType type) {
    switch (type) {
    case ContactType::TriggerEnter:
    case ContactType::CollisionEnter:
        return Phase::Enter;
    case ContactType::TriggerStay:
    case ContactType::CollisionStay:
        return Phase::Stay;
    case ContactType::TriggerExit:
    case ContactType::CollisionExit:
        break;
    }
    return Phase::Exit;
}

bool isTrigger(ContactType type) {
    return type == ContactType::TriggerEnter || type == ContactType::TriggerStay ||
           type == ContactType::TriggerExit;
}

using TriggerHook = void (Component::*)(Collider&);
using CollisionHook = void (Component::*)(Collision&);

TriggerHook triggerHook(Phase phase) {
    switch (phase) {
    case Phase::Enter:
        return &Component::onTriggerEnter;
    case Phase::Stay:
        return &Component::onTriggerStay;
    case Phase::Exit:
        break;
    }
    return &Component::onTriggerExit;
}

CollisionHook collisionHook(Phase phase) {
    switch (phase) {
    case Phase::Enter:
        return &Component::onCollisionEnter;
    case Phase::Stay:
        return &Component::onCollisionStay;
    case Phase::Exit:
        break;
    }
    return &Component::onCollisionExit;
}

// A component can still be reached through its handle after it or its object was marked destroyed,
// since both exist until the end of the frame. Hence the flags are checked as well as the pointer.
bool alive(const Component* c) {
    return c && !c->destroyed() && !c->object().destroyed();
}

// Tells `receiver`'s object, and its Rigidbody's object when that is another, about `other`:
// `call(component, other)` runs for each component that is not going away. The other side may be
// on its way out (destroyed later this frame); it is handed over while it exists.
struct Teller {
    std::vector<AnyRef>& scratch;

    template <class Call> void tell(Collider& receiver, Collider& other, Phase phase, Call call) {
        // Lets tells nest: if an outer one has 3 entries in the list, one begun inside its
        // callback works from index 3 and trims back to 3, leaving the outer entries and the
        // loop's bound as they were.
        const std::size_t start = scratch.size();
        SceneObject& own = receiver.object();
        for (const auto& c : own.components())
            scratch.emplace_back(c.get());
        // Skipped when the Rigidbody sits on the same object, whose components would otherwise be
        // told twice.
        if (Rigidbody* rb = receiver.attachedRigidbody(); rb && &rb->object() != &own)
            for (const auto& c : rb->object().components())
                scratch.emplace_back(c.get());
        const AnyRef otherRef(&other);
        for (std::size_t i = start; i < scratch.size(); ++i) {
            Component* c = scratch[i].get();
            if (!alive(c)) continue;
            // Exit gets through to an inactive object, so that whatever began on enter can be
            // ended.
            if (phase != Phase::Exit && !c->object().activeInHierarchy()) continue;
            Component* o = otherRef.get();
            // With the other side gone there is nothing to hand over; leaving by break still
            // reaches the trim below.
            if (!o) break;
            call(*c, static_cast<Collider&>(*o));
        }
        scratch.resize(start);
    }
};

} // namespace

void Physics::notePair(const ContactEvent& e) {
    const Phase phase = phaseOf(e.type);
    if (phase == Phase::Stay) return;
    // Matches in either order, so an exit that names the two sides the other way round still finds
    // its pair.
    auto same = [&](const LivePair& p) { return (p.a == e.a && p.b == e.b) || (p.a == e.b && p.b == e.a); };
    if (phase == Phase::Exit) {
        auto it = std::find_if(livePairs_.begin(), livePairs_.end(), same);
        if (it != livePairs_.end()) {
            *it = livePairs_.back();
            livePairs_.pop_back();
        }
        return;
    }
    // Normal and velocity are kept as seen from a, and tellExitsOf() turns them round when b is
    // the receiver.
    livePairs_.push_back({e.a, e.b, isTrigger(e.type), e.point, e.normal, e.relativeVelocity});
}

void Physics::dispatch(const ContactEvent& e) {
    // Noted before any callback, so that tellExitsOf() finds the pair even if a callback leads to
    // one side being destroyed.
    notePair(e);
    Collider* a = colliderOf(e.userA);
    Collider* b = colliderOf(e.userB);
    if (!a || !b) return;
    const Phase phase = phaseOf(e.type);
    Teller teller{receivers_};
    const AnyRef aRef(a), bRef(b);

    if (isTrigger(e.type)) {
        const TriggerHook hook = triggerHook(phase);
        auto call = [hook](Component& c, Collider& other) { (c.*hook)(other); };
        teller.tell(*a, *b, phase, call);
        // Callbacks of the first side may have destroyed either collider, so both are looked up
        // again before the second side is told.
        a = static_cast<Collider*>(aRef.get());
        b = static_cast<Collider*>(bRef.get());
        if (a && b) teller.tell(*b, *a, phase, call);
        return;
    }

    const CollisionHook hook = collisionHook(phase);
    auto callWith = [hook](Vec3 normal, Vec3 relativeVelocity, Vec3 point) {
        // Each component gets a Collision of its own, so changes one callback makes to it do not
        // reach the next.
        return [hook, normal, relativeVelocity, point](Component& c, Collider& other) {
            Collision collision{&other, &other.object(), other.attachedRigidbody(),
                                point,  normal,          relativeVelocity};
            (c.*hook)(collision);
        };
    };
    teller.tell(*a, *b, phase, callWith(e.normal, e.relativeVelocity, e.point));
    a = static_cast<Collider*>(aRef.get());
    b = static_cast<Collider*>(bRef.get());
    // The event is described from a's side, so b gets the opposite: a normal of (0, 1, 0) for a
    // becomes (0, -1, 0) for b, and the velocity flips with it. The point is shared.
    if (a && b) teller.tell(*b, *a, phase, callWith(-e.normal, -e.relativeVelocity, e.point));
}

// Needs the dying collider's body still in place, which is why colliderDestroyed() calls it before
// removeBody().
void Physics::tellExitsOf(Collider& dying) {
    const BodyId body = dying.body_;
    const AnyRef dyingRef(&dying);
    Teller teller{receivers_};
    for (std::size_t i = 0; i < livePairs_.size();) {
        // A copy, because the slot is overwritten just below and callbacks may change the list.
        const LivePair p = livePairs_[i];
        if (p.a != body && p.b != body) {
            ++i;
            continue;
        }
        // Removed before telling, so no pair is told twice and the loop ends even though it starts
        // over after each tell.
        livePairs_[i] = livePairs_.back();
        livePairs_.pop_back();
        const bool dyingIsA = p.a == body;
        Collider* other = colliderOf(world_.userValue(dyingIsA ? p.b : p.a));
        // The index stays put: the last pair has moved into this slot and has yet to be looked at.
        if (!other || !dyingRef.get()) continue;
        if (p.trigger) {
            teller.tell(*other, dying, Phase::Exit, [](Component& c, Collider& o) { c.onTriggerExit(o); });
        } else {
            // The normal points towards the receiver.
            const Vec3 normal = dyingIsA ? -p.normal : p.normal;
            const Vec3 relative = dyingIsA ? -p.relativeVelocity : p.relativeVelocity;
            teller.tell(*other, dying, Phase::Exit, [&](Component& c, Collider& o) {
                Collision collision{&o, &o.object(), o.attachedRigidbody(), p.point, normal, relative};
                c.onCollisionExit(collision);
            });
        }
        i = 0; // a callback may have changed the list
    }
}

} // namespace gloam
