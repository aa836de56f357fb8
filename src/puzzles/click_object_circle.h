#pragma once
// One ring's grip: a press remembers where the ring and its linked rings stood, a drag around
// the ring's centre turns it (and them, in the same or the opposite sense) a step per 18 degrees.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace gloam {

class CirclePuzzle;

// A ring turned together with the grip's own; content writes one as [index] or [index, dir].
struct LinkToIndex {
    std::int32_t saveRotation = 0; // the linked ring's step when the press began
    std::int32_t index = 0;        // the linked ring
    std::int32_t dir = 1;          // 1 the same sense, -1 the opposite one
};

template <> struct FieldTraits<LinkToIndex> {
    static const ValueType& type();
    static Value get(const LinkToIndex& link);
    static bool set(LinkToIndex& link, const Value& v);
};

class ClickObjectCircle : public Component {
  public:
    std::int32_t clickIndex = 0;
    Ref<CirclePuzzle> circlePuzzle;
    std::vector<LinkToIndex> linkTo;
    std::int32_t saveRotation = 0;
    float dragAngle = 0;
    std::int32_t lastSaveForPlaySound = 0;

    void onPointerDown(PointerEvent& event) override;
    void onPointerDrag(PointerEvent& event) override;

  private:
    CirclePuzzle* playing() const; // the puzzle, unless it is paused
};

} // namespace gloam
