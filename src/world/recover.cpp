/*
 * Sets the animator's num parameter to 0 on request, using the Animator that awake() looked up;
 * without one, recover() does nothing.
 */
#include "world/recover.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void Recover::awake() {
    blood = getComponent<Animator>();
}

void Recover::recover() {
    if (Animator* a = blood.get()) a->setInteger("num", 0);
}

namespace {
const bool registered = reflect<Recover>("Recover", [](TypeBuilder<Recover>& t) {
    t.field("blood", &Recover::blood).op("recover", &Recover::recover);
});
} // namespace

} // namespace gloam
