/*
 * Shared steps from which the level starts are built. Where progress is restored, loading comes
 * first, since it fills SaveItems and playerSaved_, on which placeAtSavedPose and the levels'
 * choices depend; readGraphicsSetting has to precede Grafics(nastroyki) for a stored setting to
 * count. The helpers that change an object directly put it straight into its end state and do
 * nothing for an empty reference, because a level fills only the registry fields it needs.
 */
#include "world/level_start.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effects.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/storage/save_store.h"
#include "world/check_point.h"
#include "world/instruktion.h"
#include "world/named_components.h"
#include "world/save_items.h"
#include "world/world_keys.h"

namespace gloam {

namespace {
// The mask's flattened shape on the board.
constexpr Vec3 kPlacedMaskScale{0.1f, 0.5f, 5.0f};
constexpr int kIgnoredByRay = 8;

// An empty reference is normal and passes silently, but an object lacking the expected component
// is logged. typeOf can give null, hence the fallback name.
template <class C> C* componentOf(const ObjectRef& o) {
    SceneObject* obj = o.get();
    if (!obj) return nullptr;
    C* c = obj->getComponent<C>();
    if (!c)
        logDebug(obj->name(), " has no ", typeOf<C>() ? typeOf<C>()->name : "such component",
                 "; its restore step is skipped");
    return c;
}

// The flare an object carries, or one among its descendants, inactive ones too.
LensFlare* lensFlareIn(SceneObject& o) {
    return o.getComponentInChildren<LensFlare>(true);
}

// A flare on a descendant only: the one that can be moved elsewhere without its holder.
LensFlare* lensFlareBelow(SceneObject& o) {
    // Starting at the children leaves out a flare on o itself: reparenting that one would carry
    // the whole holder along.
    for (SceneObject* child : o.transform().children())
        if (LensFlare* flare = lensFlareIn(*child)) return flare;
    return nullptr;
}
} // namespace

// Setting 2 turns on the enhancement alone, 3 adds the noise, and other numbers turn both off.
// Both effects are set on each call, so going from 3 to 2 also removes the noise.
void LevelStart::Grafics(std::int32_t n) {
    const bool enhance = n == 2 || n == 3;
    const bool noise = n == 3;
    for (const Ref<Camera>& camera : cameras) {
        if (!camera) continue;
        if (auto* e = camera->getComponent<ImageEnhancement>()) e->setEnabled(enhance);
        if (auto* e = camera->getComponent<FilmNoise>()) e->setEnabled(noise);
    }
}

void LevelStart::loadProgress(CheckPoint* c) {
    if (!c) {
        logWarn(typeName(), " on ", object().name(), ": no CheckPoint on the registry; nothing was loaded");
        // Cleared so that the level falls back to its spawn point; the flags in SaveItems keep
        // whatever they held.
        playerSaved_ = false;
        return;
    }
    c->Load_Progress();
    playerSaved_ = c->loadedPlayerPose();
}

void LevelStart::recordLevel(std::int32_t level) {
    // Written as a level starts, so the key names the last level entered, not the last one
    // finished.
    engine().saveStore().setInt(kLastLevelKey, level);
}

void LevelStart::readGraphicsSetting() {
    // With nothing stored, nastroyki keeps its authored value.
    if (auto n = engine().saveStore().getInt(kNastoikyKey)) nastroyki = *n;
}

void LevelStart::placeAtSavedPose(const Instruktion& inst) const {
    SceneObject* player = inst.Player.get();
    // SaveItems::Player is static, so its presence alone does not show that this level's load
    // found a pose; playerSaved_ does.
    if (!player || !playerSaved_ || !SaveItems::Player) return;
    player->transform().setPositionAndRotation(SaveItems::Player->position, SaveItems::Player->rotation);
}

Instruktion* LevelStart::findRegistry() const {
    SceneObject* o = engine().scene().findWithTag("INSTRUKTION");
    Instruktion* inst = o ? o->getComponent<Instruktion>() : nullptr;
    if (!inst)
        logWarn(typeName(), " on ", object().name(), ": no Instruktion on an object tagged INSTRUKTION");
    return inst;
}

void LevelStart::destroyObject(const ObjectRef& o) {
    if (SceneObject* obj = o.get()) obj->destroy();
}

void LevelStart::activate(const ObjectRef& o, bool active) {
    if (SceneObject* obj = o.get()) obj->setActive(active);
}

void LevelStart::setLayer8(const ObjectRef& o) {
    if (SceneObject* obj = o.get()) obj->setLayer(kIgnoredByRay);
}

void LevelStart::setPosition(const ObjectRef& o, Vec3 p) {
    if (SceneObject* obj = o.get()) obj->transform().setPosition(p);
}

void LevelStart::setEulerAngles(const ObjectRef& o, Vec3 euler) {
    if (SceneObject* obj = o.get()) obj->transform().setEulerAngles(euler);
}

void LevelStart::setLocalPosition(const ObjectRef& o, Vec3 p) {
    if (SceneObject* obj = o.get()) obj->transform().setLocalPosition(p);
}

void LevelStart::setLocalEulerAngles(const ObjectRef& o, Vec3 euler) {
    if (SceneObject* obj = o.get()) obj->transform().setLocalEulerAngles(euler);
}

void LevelStart::moveTo(const ObjectRef& o, const ObjectRef& where) {
    // Copies the position only; o keeps its own rotation.
    if (SceneObject* target = where.get()) setPosition(o, target->transform().position());
}

ObjectRef LevelStart::child(const ObjectRef& o, std::initializer_list<std::size_t> path) {
    SceneObject* at = o.get();
    // Each index goes one level down: {1, 0} takes o's second child, then that child's first. A
    // missing step ends the walk with an empty reference.
    for (std::size_t index : path) {
        if (!at) break;
        at = at->transform().child(index);
    }
    return at;
}

void LevelStart::openDoor(const ObjectRef& door, Vec3 euler) {
    // The animator goes off before the door is turned, since a running one could write its own
    // pose over these angles. A door without an animator is logged and still turned.
    setControllerEnabled(door, false);
    setLocalEulerAngles(door, euler);
    setLayer8(door);
}

void LevelStart::placeMask(const Instruktion& inst, const ObjectRef& mask) {
    SceneObject* m = mask.get();
    if (!m) return;
    // MaskOn is assigned as it stands, null included, so a level that places masks has to fill it
    // in the registry.
    if (auto* renderer = m->getComponent<Renderer>()) renderer->material = inst.MaskOn;
    m->transform().setLocalScale(kPlacedMaskScale);
    disableLensFlare(mask);
    setLayer8(mask);
}

void LevelStart::setControllerEnabled(const ObjectRef& o, bool enabled) {
    if (auto* c = componentOf<Animator>(o)) c->setEnabled(enabled);
}

void LevelStart::setControllerEnabled(const Ref<Animator>& controller, bool enabled) {
    // The reference already names the animator, so no lookup is needed and an empty one is not
    // logged.
    if (Animator* c = controller.get()) c->setEnabled(enabled);
}

void LevelStart::disableLensFlare(const ObjectRef& o) {
    if (SceneObject* obj = o.get())
        if (LensFlare* flare = lensFlareIn(*obj)) flare->setEnabled(false);
}

void LevelStart::moveLensFlare(const ObjectRef& from, const ObjectRef& to) {
    SceneObject* source = from.get();
    SceneObject* target = to.get();
    if (!source || !target) return;
    // The flare's whole object changes parent, not just the component.
    if (LensFlare* flare = lensFlareBelow(*source)) flare->object().transform().setParent(target);
}

void LevelStart::disableBoxCollider(const ObjectRef& o) {
    if (auto* c = componentOf<BoxCollider>(o)) c->setEnabled(false);
}

void LevelStart::disableAudioSource(const ObjectRef& o) {
    if (auto* c = componentOf<AudioSource>(o)) c->setEnabled(false);
}

void LevelStart::muteAudioSource(const ObjectRef& o) {
    if (auto* c = componentOf<AudioSource>(o)) c->mute = true;
}

void LevelStart::callOn(const ObjectRef& o, std::string_view type, std::string_view operation) {
    // Going through names keeps this code free of the creatures' own types, at the price of
    // strings that must match the registered names.
    named::call(o, type, operation);
}

void LevelStart::setOn(const ObjectRef& o, std::string_view type, std::string_view field, bool value) {
    named::set(o, type, field, value);
}

void LevelStart::enableOn(const ObjectRef& o, std::string_view type) { named::enable(o, type); }

} // namespace gloam
