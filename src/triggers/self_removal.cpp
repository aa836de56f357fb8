/*
 * Destroys the object a component sits on, either once its timer has run out or straight away on
 * awake.
 */
#include "triggers/self_removal.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void destroyAfter::update() {
    // An authored timer gives a head start: 2 with a destroyTime of 5 leaves three seconds. A
    // destroyTime of 0 ends it at the first update.
    timer += engine().time().deltaTime();
    if (timer >= destroyTime) object().destroy();
}

void demo::awake() {
    object().destroy();
}

namespace {
const bool registered = [] {
    reflect<destroyAfter>("destroyAfter", [](TypeBuilder<destroyAfter>& t) {
        t.field("destroyTime", &destroyAfter::destroyTime).field("timer", &destroyAfter::timer);
    });
    reflect<demo>("demo", [](TypeBuilder<demo>&) {});
    return true;
}();
} // namespace

} // namespace gloam
