#pragma once
// What the five level starts share: loading the checkpoint, recording the level to resume,
// applying the graphics setting to the level's cameras, placing the player, and the small edits
// that rebuild a level from the world-state flags. Each level's start is its own class with its
// own order of steps. A start runs in start(), when every object of the level has woken (the
// checkpoint has its registry, the inventory its catalogue) and before anything updates.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace gloam {

class CheckPoint;
class Instruktion;

class LevelStart : public Component {
  public:
    std::vector<Ref<Camera>> cameras; // each with an image-enhancement and a film-noise effect
    std::int32_t nastroyki = 0;       // the graphics setting when the store holds none

    // Graphics setting n: 1 both effects off, 2 image enhancement only, 3 both; anything else off.
    void Grafics(std::int32_t n);

  protected:
    // Runs the checkpoint load and remembers whether it brought a saved pose back.
    void loadProgress(CheckPoint* c);
    void recordLevel(std::int32_t level);
    // Replaces nastroyki with the stored "Nastoiky" when there is one.
    void readGraphicsSetting();
    // Did this level's load find a saved pose?
    bool playerSaved() const { return playerSaved_; }
    // The registry's Player to the saved pose; left where it is when this load found none.
    void placeAtSavedPose(const Instruktion& inst) const;

    // The registry found by its tag, for the levels whose start is not on the registry object.
    Instruktion* findRegistry() const;

    // Edits of the level's objects; an empty reference leaves its step undone.
    static void destroyObject(const ObjectRef& o);
    static void activate(const ObjectRef& o, bool active = true);
    static void setLayer8(const ObjectRef& o);
    static void setPosition(const ObjectRef& o, Vec3 p);
    static void setEulerAngles(const ObjectRef& o, Vec3 euler);
    static void setLocalPosition(const ObjectRef& o, Vec3 p);
    static void setLocalEulerAngles(const ObjectRef& o, Vec3 euler);
    static void moveTo(const ObjectRef& o, const ObjectRef& where); // to where's world position
    // First child of the first child, etc.: child(o, {1, 0}) is the first child of the second child.
    static ObjectRef child(const ObjectRef& o, std::initializer_list<std::size_t> path);
    template <class C> static ObjectRef objectOf(const Ref<C>& c) {
        C* component = c.get();
        return component ? ObjectRef(component->object()) : ObjectRef();
    }

    // An opened door: controller off, at local Euler angles, out of the interaction ray's reach.
    static void openDoor(const ObjectRef& door, Vec3 euler);
    // A mask placed on the board: the registry's mask material, flattened, flare off, layer 8.
    static void placeMask(const Instruktion& inst, const ObjectRef& mask);

    static void setControllerEnabled(const ObjectRef& o, bool enabled); // its animation controller
    static void setControllerEnabled(const Ref<Animator>& controller, bool enabled);
    static void disableLensFlare(const ObjectRef& o);                      // the flare among its children
    static void moveLensFlare(const ObjectRef& from, const ObjectRef& to); // reparents the flare
    static void disableBoxCollider(const ObjectRef& o);
    static void disableAudioSource(const ObjectRef& o);
    static void muteAudioSource(const ObjectRef& o);

    // Components of later-built classes are reached by their registered names.
    static void callOn(const ObjectRef& o, std::string_view type, std::string_view operation);
    static void setOn(const ObjectRef& o, std::string_view type, std::string_view field, bool value);
    static void enableOn(const ObjectRef& o, std::string_view type);

  private:
    bool playerSaved_ = false;
};

} // namespace gloam
