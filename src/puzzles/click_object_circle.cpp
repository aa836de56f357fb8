/*
 * Turns rings while the pointer is dragged around the grip. A press stores the pointer's angle and
 * the steps at which the grip's own ring and its linked rings stand. A drag works out every step
 * anew from those stored values, so rounding never adds up over a long drag, but a press has to
 * come first. The steps live in the puzzle and are written through the pointers that ringPosition
 * returns.
 */
#include "puzzles/click_object_circle.h"

#include "platform/core/scene_object.h"
#include "platform/ui/pointer.h"
#include "puzzles/circle_puzzle.h"

namespace gloam {

const ValueType& FieldTraits<LinkToIndex>::type() {
    static const ValueType t = [] {
        ValueType link{ValueKind::List, &FieldTraits<std::int32_t>::type()};
        link.shape = "[ring index] or [ring index, dir]";
        return link;
    }();
    return t;
}

// Gives the two-number form even if the content left dir out; saveRotation belongs to a press and
// is not part of the value.
Value FieldTraits<LinkToIndex>::get(const LinkToIndex& link) {
    return ValueList{Value(link.index), Value(link.dir)};
}

// Parses into a local copy, so a list that fails halfway leaves the link untouched. [3] gives
// index 3 with the default dir 1, [3, -1] the opposite sense; an empty list or a third entry is
// refused.
bool FieldTraits<LinkToIndex>::set(LinkToIndex& link, const Value& v) {
    const ValueList* list = v.as<ValueList>();
    if (!list || list->empty() || list->size() > 2) return false;
    LinkToIndex out;
    if (!FieldTraits<std::int32_t>::set(out.index, list->front())) return false;
    if (list->size() == 2 && !FieldTraits<std::int32_t>::set(out.dir, list->back())) return false;
    link = out;
    return true;
}

CirclePuzzle* ClickObjectCircle::playing() const {
    CirclePuzzle* p = circlePuzzle.get();
    return p && !p->gamePause ? p : nullptr;
}

void ClickObjectCircle::onPointerDown(PointerEvent& event) {
    CirclePuzzle* p = playing();
    if (!p || !disc::pointerAngle(object(), event.position, dragAngle)) return;
    if (const std::int32_t* ring = p->ringPosition(clickIndex, *this)) saveRotation = lastSaveForPlaySound = *ring;
    for (LinkToIndex& link : linkTo)
        if (const std::int32_t* ring = p->ringPosition(link.index, *this)) link.saveRotation = *ring;
}

void ClickObjectCircle::onPointerDrag(PointerEvent& event) {
    CirclePuzzle* p = playing();
    float angle = 0;
    if (!p || !disc::pointerAngle(object(), event.position, angle)) return;
    // Turning the pointer clockwise, as the angle falls, turns the ring forward.
    const std::int32_t turned = -disc::wholeDegrees(angle - dragAngle);
    if (std::int32_t* ring = p->ringPosition(clickIndex, *this)) {
        *ring = saveRotation + turned / disc::kStepDegrees;
        // Several drag events can fall within one step; only a change of step makes a sound.
        if (*ring != lastSaveForPlaySound) {
            lastSaveForPlaySound = *ring;
            p->PlayDragSound(clickIndex);
        }
    }
    // dir is applied before the division: 40 degrees forward with dir -1 is -40 / 18, cut to -2
    // steps.
    for (const LinkToIndex& link : linkTo)
        if (std::int32_t* ring = p->ringPosition(link.index, *this))
            *ring = link.saveRotation + link.dir * turned / disc::kStepDegrees;
}

namespace {
const bool registered = reflect<ClickObjectCircle>("ClickObjectCircle", [](TypeBuilder<ClickObjectCircle>& t) {
    t.field("clickIndex", &ClickObjectCircle::clickIndex)
        .field("circlePuzzle", &ClickObjectCircle::circlePuzzle)
        .field("linkTo", &ClickObjectCircle::linkTo);
});
} // namespace

} // namespace gloam
