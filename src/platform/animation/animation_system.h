#pragma once
// Advances every enabled animator and clip animation on an active object once a frame, after the
// sequences have resumed and before lateUpdate, by the frame's scaled time (a time scale of 0
// holds every animation). Components join in onEnable and leave in onDisable; one that joins
// during the pass waits for the next frame.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"

namespace gloam {

struct AnimationClipDesc;
class Animation;
class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
  public:
    using ClipLookup = std::function<const AnimationClipDesc*(std::string_view name)>;

    explicit AnimationSystem(Engine& engine);

    // Where controllers find the clips their states name: the engine's asset catalogue, unless a
    // lookup is set (tests set one; it must outlive every animator bound while it is set).
    void setClipLookup(ClipLookup lookup);
    const AnimationClipDesc* findClip(std::string_view name) const;

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(Animation& animation);
    void remove(Animation& animation);

    void afterSequences() override;

  private:
    template <class T> struct Roster {
        std::vector<T*> members;
        bool holes = false;
        void add(T& t);
        void remove(T& t);
        void compact();
    };

    Engine& engine_;
    ClipLookup lookup_;
    Roster<Animator> animators_;
    Roster<Animation> animations_;
};

} // namespace gloam
