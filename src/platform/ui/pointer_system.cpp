/*
 * Turns queued presses, moves and releases into hook calls on scene objects. The calls press,
 * moveTo, release and tap only append to queue_; beforeUpdate takes the queue, finds what lies
 * under each point through resolve, and sends the hooks through deliver. Between actions a Pointer
 * remembers what it pressed and what it hovers over, which is how drags and releases reach the
 * object that was pressed. Canvases add and remove themselves in canvases_, and both hit testing
 * and draw order rely on the order of that list.
 */
#include "platform/ui/pointer_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"

namespace gloam {

namespace {
// Graphics and layout only: such an object hands pointer events to its parent.
bool isPassive(const Component& c) {
    return dynamic_cast<const UiGraphic*>(&c) || dynamic_cast<const UiRect*>(&c) ||
           dynamic_cast<const Canvas*>(&c);
}

// Walks up from the hit graphic to the first object with a component that is not passive. The
// canvas test comes after the component loop, so a script on the canvas object itself can still
// receive. If nothing is found the graphic is returned, so a bare panel still keeps presses from
// the world behind it.
SceneObject* receiverFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->transform().parent()) {
        for (const auto& c : o->components())
            if (!c->destroyed() && !isPassive(*c)) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return hit;
}

// Depth first in child order: what comes later is drawn later, over what came before.
void collectHit(SceneObject& o, Vec2 screen, SceneObject*& top, Dropdown*& list) {
    // An inactive object ends the walk for its whole subtree, while a disabled component is
    // skipped alone and the children are still visited.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        // Each later match overwrites `top`, so the walk ends with the graphic drawn last.
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->raycastTarget && g->hit(screen)) top = &o;
        // Kept apart from `top` because an open list reaches outside its control's rectangle and
        // must win over graphics that come later in the tree.
        if (auto* d = dynamic_cast<Dropdown*>(c.get()); d && d->expanded() && d->listRect().contains(screen))
            list = d;
    }
    for (SceneObject* child : o.transform().children())
        collectHit(*child, screen, top, list);
}
} // namespace

PointerSystem::PointerSystem(Engine& engine) : engine_(engine) {
    queue_.reserve(16);
    processing_.reserve(16);
    pointers_.reserve(4);
    receivers_.reserve(16);
}

PointerSystem::~PointerSystem() = default;

// ---- queued actions ----

void PointerSystem::press(Vec2 screen, int pointerId) {
    queue_.push_back({Action::Kind::Press, pointerId, screen});
}
void PointerSystem::moveTo(Vec2 screen, int pointerId) {
    queue_.push_back({Action::Kind::Move, pointerId, screen});
}
void PointerSystem::release(int pointerId) {
    queue_.push_back({Action::Kind::Release, pointerId, {}});
}
// Both actions run in the same beforeUpdate, so for a free pointer the target gets down, up and
// click in one frame, and an update that polls isHeld does not see the press.
void PointerSystem::tap(Vec2 screen, int pointerId) {
    press(screen, pointerId);
    release(pointerId);
}

// ---- state ----

PointerSystem::Pointer& PointerSystem::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    // Growing the vector can move the other entries, so a reference from an earlier call must not
    // be used after this. The public queries go through findPointer, which adds nothing.
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

const PointerSystem::Pointer* PointerSystem::findPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool PointerSystem::isHeld(int pointerId) const {
    const Pointer* p = findPointer(pointerId);
    return p && p->held;
}

Vec2 PointerSystem::position(int pointerId) const {
    const Pointer* p = findPointer(pointerId);
    return p ? p->position : Vec2{};
}

bool PointerSystem::isPressing(const SceneObject& object) const {
    for (const Pointer& p : pointers_)
        if (p.held && p.pressTarget == &object && p.hover == &object) return true;
    return false;
}

bool PointerSystem::isHovering(const SceneObject& object) const {
    for (const Pointer& p : pointers_)
        if (p.hover == &object) return true;
    return false;
}

void PointerSystem::canvasEnabled(Canvas& canvas) {
    // Erasing first keeps a canvas from being listed twice and moves one that is enabled again to
    // the end, on top of its equals.
    std::erase(canvases_, &canvas);
    canvases_.push_back(&canvas);
}

void PointerSystem::canvasDisabled(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> PointerSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    // A canvas nested in another is left out here, as it belongs to its root's tree.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && Canvas::rootOf(c->object()) == c) out.push_back(c);
    // The sort must be stable: canvases with equal sort orders keep the order in which they were
    // enabled, which interfaceHit also assumes.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// ---- what lies under a point ----

PointerSystem::Hit PointerSystem::interfaceHit(Vec2 screen) const {
    Hit best;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : canvases_) {
        if (!canvas->isActiveAndEnabled() || Canvas::rootOf(canvas->object()) != canvas) continue;
        // Among canvases of equal order, the one enabled last is drawn last.
        if (bestCanvas && canvas->sortOrder < bestCanvas->sortOrder) continue;
        SceneObject* top = nullptr;
        Dropdown* list = nullptr;
        collectHit(canvas->object(), screen, top, list);
        // A canvas with nothing under the point leaves the earlier result standing, so presses
        // pass through its gaps to the canvases below.
        if (!top && !list) continue;
        best = {};
        best.onInterface = true;
        if (list) {
            best.object = &list->object();
            best.openList = list;
        } else {
            best.object = receiverFor(top);
        }
        bestCanvas = canvas;
    }
    return best;
}

std::optional<WorldPick> PointerSystem::worldHit(Vec2 screen) const {
    if (!picker_) return std::nullopt;
    Camera* camera = Camera::main(engine_.scene());
    if (!camera) return std::nullopt;
    // The reach is the depth between the clip planes: near 0.5 and far 100 give 99.5.
    auto pick = picker_->pick(camera->screenPointToRay(screen), camera->farClipPlane - camera->nearClipPlane);
    // A pick without an object counts as a miss, so a world hit in resolve comes with an object to
    // deliver to.
    if (pick && !pick->object) return std::nullopt;
    return pick;
}

PointerSystem::Hit PointerSystem::resolve(Vec2 screen) const {
    Hit hit = interfaceHit(screen);
    if (hit.object) return hit;
    hit.world = worldHit(screen);
    if (hit.world) hit.object = hit.world->object;
    return hit;
}

SceneObject* PointerSystem::interfaceObjectAt(Vec2 screen) const {
    return interfaceHit(screen).object;
}

// ---- delivery ----

PointerEvent PointerSystem::makeEvent(const Pointer& p, Vec2 delta, SceneObject* target,
                                      bool onInterface) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.target = ObjectRef(target);
    e.onInterface = onInterface;
    // The ray is cast anew at the pointer's present position, so in a drag the world point may lie
    // on something other than the target, or be absent.
    if (!onInterface) {
        if (auto w = worldHit(p.position)) {
            e.hasWorldPoint = true;
            e.worldPoint = w->point;
            e.worldDistance = w->distance;
        }
    }
    return e;
}

void PointerSystem::deliver(SceneObject* target, void (Component::*hook)(PointerEvent&),
                            PointerEvent& event) {
    if (!target || !target->activeInHierarchy()) return;
    // A handler may add, remove or destroy components: call through handles taken first.
    std::vector<AnyRef> list;
    // Taking the storage out of receivers_ gives this call its own list; a nested delivery would
    // start with an empty one and not overwrite it. The larger buffer is put back at the end, to
    // save allocations.
    list.swap(receivers_);
    list.clear();
    for (const auto& c : target->components())
        list.emplace_back(c.get());
    for (const AnyRef& r : list) {
        Component* c = r.get();
        // Checked just before each call, so a component that an earlier handler destroyed or
        // disabled is passed over.
        if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
        (c->*hook)(event);
    }
    list.clear();
    if (receivers_.capacity() < list.capacity()) receivers_.swap(list);
}

void PointerSystem::updateHover(Pointer& p, const Hit& hit) {
    if (p.hover == hit.object) return;
    // Stored before the hook runs, so isHovering is already true inside onPointerEnter. Leaving
    // for empty space stores null, and coming back sends enter again.
    p.hover = ObjectRef(hit.object);
    if (!hit.object) return;
    PointerEvent e = makeEvent(p, {}, hit.object, hit.onInterface);
    deliver(hit.object, &Component::onPointerEnter, e);
}

void PointerSystem::drag(Pointer& p) {
    SceneObject* target = p.pressTarget.get();
    // Measured from the last event, not from the last frame: moves from 10 to 14 and then to 20
    // within one frame give drags of 4 and 6.
    const Vec2 delta = p.position - p.lastEventPosition;
    p.lastEventPosition = p.position;
    // Stops the pass at the end of beforeUpdate from sending a second drag. A press with no move
    // after it does get one in its own frame, with a delta of zero.
    p.draggedThisFrame = true;
    if (!target) return;
    PointerEvent e = makeEvent(p, delta, target, p.pressOnInterface);
    deliver(target, &Component::onPointerDrag, e);
}

// An open list resolves to its dropdown's own object, so a press on the list spares it and it is
// still open when the click arrives.
void PointerSystem::closeListsExcept(const SceneObject* target) {
    for (Canvas* canvas : canvases_) {
        std::vector<Dropdown*> lists;
        canvas->object().getComponentsInChildren(lists);
        for (Dropdown* d : lists)
            if (d->expanded() && &d->object() != target) d->hide();
    }
}

void PointerSystem::beforeUpdate() {
    processing_.clear();
    processing_.swap(queue_); // actions queued by handlers wait for the next frame
    for (Pointer& p : pointers_)
        p.draggedThisFrame = false;

    for (const Action& a : processing_) {
        Pointer& p = pointer(a.pointerId);
        switch (a.kind) {
        case Action::Kind::Press: {
            if (p.held) break; // a pointer goes down once until it comes up
            p.position = p.pressPosition = p.lastEventPosition = a.position;
            const Hit hit = resolve(a.position);
            // Must come after resolve: with the list closed first, the hit test would miss it and
            // the press would land on what lies beneath.
            closeListsExcept(hit.object);
            updateHover(p, hit);
            p.held = true;
            // Set before the down hook, so a handler that asks isPressing gets true; the enter
            // hook above still runs with the pointer free.
            p.pressTarget = ObjectRef(hit.object);
            p.pressOnInterface = hit.onInterface;
            if (hit.object) {
                PointerEvent e = makeEvent(p, {}, hit.object, hit.onInterface);
                deliver(hit.object, &Component::onPointerDown, e);
            }
            break;
        }
        case Action::Kind::Move: {
            p.position = a.position;
            updateHover(p, resolve(a.position));
            if (p.held)
                drag(p);
            else
                p.lastEventPosition = a.position;
            break;
        }
        case Action::Kind::Release: {
            if (!p.held) break;
            if (!p.draggedThisFrame && p.position != p.lastEventPosition) drag(p);
            p.held = false;
            SceneObject* target = p.pressTarget.get();
            // Resolved before the up hook runs, so a handler that moves or covers the target does
            // not cost it the click. One that deactivates the target does, since deliver then
            // sends nothing.
            const Hit over = resolve(p.position);
            if (target) {
                PointerEvent up = makeEvent(p, {}, target, p.pressOnInterface);
                deliver(target, &Component::onPointerUp, up);
                if (over.object == target) {
                    PointerEvent click = makeEvent(p, {}, target, p.pressOnInterface);
                    deliver(target, &Component::onPointerClick, click);
                }
            }
            p.pressTarget = nullptr;
            break;
        }
        }
    }
    processing_.clear();

    // A held pointer drags its target every frame, moved or not.
    for (Pointer& p : pointers_)
        if (p.held && !p.draggedThisFrame) drag(p);
}

// Ends every press without an up or click and drops the actions still queued, so none of them
// reaches the next scene. A finger that stays down only hovers until it presses again.
void PointerSystem::sceneClosing(Scene&) {
    for (Pointer& p : pointers_) {
        p.held = false;
        p.pressTarget = nullptr;
        p.hover = nullptr;
    }
    queue_.clear();
}

} // namespace gloam
