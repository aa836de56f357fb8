#pragma once
// What the level's trigger volumes share. A volume is an invisible trigger collider with one of
// these components: when a collider with the member's tag enters (any collider, for the members
// without a tag), the member runs its effect, and then it ends as the member ends:
//   - Stays: repeatable, it fires on every entry;
//   - Destroys: one-shot, it removes its own object and fires no more this level load;
//   - Deactivates: it switches its own object off (content may switch it on again).
// A one-shot volume fires for one entry only: once its object is marked for destruction the engine
// tells it of no further contacts, even in the same physics step.
//
// Each member is its own class with its own registered name, fields and effect; the members
// that react when a collider stays or leaves add those handlers themselves.

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace gloam {

struct AudioClipDesc;

enum class VolumeEnd { Stays, Destroys, Deactivates };

class TriggerVolume : public Component {
  public:
    void onTriggerEnter(Collider& other) final;

  protected:
    // `tag` is the tag an entering collider must carry; empty takes any collider.
    explicit TriggerVolume(std::string_view tag, VolumeEnd end = VolumeEnd::Destroys) : tag_(tag), end_(end) {}

    // The member's effect, run for an entry that passed the filter.
    virtual void fire(Collider& other) = 0;
    // False holds the volume armed without firing (a member waiting for a condition).
    virtual bool ready() const { return true; }
    // Members whose end is authored override it.
    virtual VolumeEnd end() const { return end_; }

    bool admits(const Collider& other) const;

    // Small steps the members share; an empty reference leaves its step undone, with a debug line.
    void activate(const ObjectRef& o, bool active = true) const;
    void setBool(const Ref<Animator>& controller, std::string_view parameter, bool value) const;
    void enable(Component* c) const;
    void playOneShot(const Ref<AudioSource>& source, const AudioClipDesc* clip) const;
    void skipped(std::string_view step) const;

    static constexpr std::string_view kPlayer = "Player";

  private:
    std::string_view tag_;
    VolumeEnd end_;
};

} // namespace gloam
