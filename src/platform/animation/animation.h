#pragma once
// Clip animation: one clip at a time out of the object's list, played, cross-faded and stopped by
// name. Advanced by the animation system after the frame's sequences; disabled (or on an inactive
// object) it holds.
//
// Playing the clip that is already playing does not rewind it, and neither does cross-fading to
// it. Cross-fades are not blended: the new clip takes over at once, from its start. A clip that
// does not loop stops at its end, leaving its last pose. A name is a clip's name; failing that, the
// last part of a name written with slashes ("door/open" answers to "open").

#include <string_view>
#include <vector>

#include "platform/animation/clip_playback.h"
#include "platform/core/component.h"

namespace gloam {

struct AnimationClipDesc;

class Animation : public Component {
  public:
    const AnimationClipDesc* clip = nullptr; // the default clip
    std::vector<const AnimationClipDesc*> clips;
    // Plays the default clip whenever the component is enabled and nothing is playing.
    bool playAutomatically = true;

    // False (and a debug line) when there is no such clip.
    bool play();
    bool play(std::string_view name);
    void crossFade(std::string_view name, float fadeSeconds = 0.3f);
    // Stops playing; the pose stays.
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    const AnimationClipDesc* playingClip() const;

    // Per clip: its length, its speed (1 unless set), and its playing time. Setting the time of
    // the playing clip seeks it (skipped events are not called); for another clip it is where
    // that clip starts when next played.
    float length(std::string_view name) const;
    float speed(std::string_view name) const;
    void setSpeed(std::string_view name, float speed);
    float time(std::string_view name) const;
    void setTime(std::string_view name, float seconds);

    // The default clip or one of the list, by name; null when there is none.
    const AnimationClipDesc* find(std::string_view name) const;

    // Advances by `seconds` of game time; the animation system calls it each frame.
    void animate(float seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    struct ClipSettings {
        const AnimationClipDesc* clip = nullptr;
        float speed = 1;
        float startTime = -1; // set while the clip is not playing: where it starts next
    };
    ClipSettings* settings(const AnimationClipDesc* c, bool create);
    const ClipSettings* settings(const AnimationClipDesc* c) const;
    void start(const AnimationClipDesc* c);

    std::vector<ClipSettings> settings_;
    ClipPlayback playback_;
};

} // namespace gloam
