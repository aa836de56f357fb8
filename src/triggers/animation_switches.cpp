/*
 * Changes what an animated object plays, either at creation or when a registered operation is
 * called by name. Missing components are logged and passed over, so a half-set object does nothing
 * worse than keep its animation.
 */
#include "triggers/animation_switches.h"

#include "platform/animation/animator.h"
#include "platform/content/animation_desc.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

void AnimationActive::AnimationOn() {
    if (Animation* a = Zombi.get())
        a->crossFade("mummy");
    else
        logDebug("AnimationActive on ", object().name(), ": no Zombi animation; skipped");
}

void AnimationDelay::awake() {
    Animation* a = getComponent<Animation>();
    // Both are needed: the clip's name is read below to tell setTime which clip to move.
    if (!a || !a->clip) {
        logDebug("AnimationDelay on ", object().name(), ": no animation with a default clip; skipped");
        return;
    }
    // Copies given different delays start at different points of the same clip, which keeps them
    // out of step.
    a->setTime(a->clip->name, delay);
}

void ScriptsActivate::ActivateScrpits() {
    // The two halves are independent: a missing controller here doesn't stop the one on Grob from
    // starting.
    if (Animator* own = getComponent<Animator>())
        own->setEnabled(false);
    else
        logDebug("ScriptsActivate on ", object().name(), ": no controller of its own to stop");
    SceneObject* grob = Grob.get();
    // Grob may be unset, so it is tested before its controller is looked up.
    Animator* next = grob ? grob->getComponent<Animator>() : nullptr;
    if (next)
        next->setEnabled(true);
    else
        logDebug("ScriptsActivate on ", object().name(), ": no controller on Grob to start");
}

namespace {
const bool registered = [] {
    reflect<AnimationActive>("AnimationActive", [](TypeBuilder<AnimationActive>& t) {
        t.field("Zombi", &AnimationActive::Zombi).op("AnimationOn", &AnimationActive::AnimationOn);
    });
    reflect<AnimationDelay>("AnimationDelay",
                            [](TypeBuilder<AnimationDelay>& t) { t.field("delay", &AnimationDelay::delay); });
    reflect<ScriptsActivate>("ScriptsActivate", [](TypeBuilder<ScriptsActivate>& t) {
        t.field("Grob", &ScriptsActivate::Grob).op("ActivateScrpits", &ScriptsActivate::ActivateScrpits);
    });
    return true;
}();
} // namespace

} // namespace gloam
