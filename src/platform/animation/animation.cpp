/*
 * Plays one clip at a time on an object, picked by name from the default clip and the list. Names
 * are resolved by find(), and a clip that is not already playing goes through start(), which hands
 * it to the single ClipPlayback. Speed and a pending start time are kept per clip in settings_,
 * with an entry made only when one is first set, so they outlast the playback itself. While
 * enabled, the component is on the animation system's list, and animate() scales the frame time,
 * advances the playback and stops it at the end.
 */
#include "platform/animation/animation.h"

#include "platform/animation/animation_system.h"
#include "platform/content/animation_desc.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {

const bool registered = reflect<Animation>("Animation", [](TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
});

// The size test keeps the index of the slash from going below zero. For "door/open" asked as
// "open" the index is 9 - 4 - 1 = 4, the slash; "reopen" gives index 1, an 'e', and does not
// match.
bool answersTo(const AnimationClipDesc& c, std::string_view name) {
    if (c.name == name) return true;
    const std::string_view own = c.name;
    return own.size() > name.size() && own.ends_with(name) && own[own.size() - name.size() - 1] == '/';
}

} // namespace

void Animation::onEnable() {
    engine().animation().add(*this);
    // A clip that ran to its end (often the very event that switched the object off) starts over.
    if (playAutomatically && clip && (!playback_.playing() || playback_.finished())) start(clip);
}

void Animation::onDisable() {
    engine().animation().remove(*this);
}

const AnimationClipDesc* Animation::find(std::string_view name) const {
    // Exact names first, so that "open" never picks "door/open" over a clip called "open".
    if (clip && clip->name == name) return clip;
    for (const AnimationClipDesc* c : clips)
        if (c && c->name == name) return c;
    if (clip && answersTo(*clip, name)) return clip;
    for (const AnimationClipDesc* c : clips)
        if (c && answersTo(*c, name)) return c;
    return nullptr;
}

// The result points into settings_, so a later call that adds an entry may invalidate it: use it
// at once and do not keep it.
Animation::ClipSettings* Animation::settings(const AnimationClipDesc* c, bool create) {
    for (ClipSettings& s : settings_)
        if (s.clip == c) return &s;
    if (!create) return nullptr;
    settings_.push_back({c});
    return &settings_.back();
}

const Animation::ClipSettings* Animation::settings(const AnimationClipDesc* c) const {
    for (const ClipSettings& s : settings_)
        if (s.clip == c) return &s;
    return nullptr;
}

void Animation::start(const AnimationClipDesc* c) {
    float from = 0;
    // A start time set beforehand counts for one start only: it goes back to -1 here, so the play
    // after this one begins at 0.
    if (ClipSettings* s = settings(c, false); s && s->startTime >= 0) {
        from = s->startTime;
        s->startTime = -1;
    }
    playback_.start(object(), c, c->loop, from);
}

bool Animation::play() {
    if (!clip) {
        logDebug(object().name(), ": Animation has no default clip to play");
        return false;
    }
    if (playback_.playing() && playback_.clip() == clip) return true;
    start(clip);
    return true;
}

bool Animation::play(std::string_view name) {
    const AnimationClipDesc* c = find(name);
    if (!c) {
        logDebug(object().name(), ": Animation has no clip ", name);
        return false;
    }
    if (playback_.playing() && playback_.clip() == c) return true;
    start(c);
    return true;
}

void Animation::crossFade(std::string_view name, float) {
    play(name);
}

void Animation::stop() {
    playback_.stop();
}

bool Animation::isPlaying() const {
    return playback_.playing() && playback_.clip();
}

bool Animation::isPlaying(std::string_view name) const {
    // An unknown name gives null, which cannot match because isPlaying() has already required a
    // clip.
    return isPlaying() && playback_.clip() == find(name);
}

const AnimationClipDesc* Animation::playingClip() const {
    return isPlaying() ? playback_.clip() : nullptr;
}

float Animation::length(std::string_view name) const {
    const AnimationClipDesc* c = find(name);
    return c ? c->length : 0.0f;
}

float Animation::speed(std::string_view name) const {
    // An unknown name looks up a null clip, which has no entry because entries are made only for
    // clips that were found, so the answer is 1.
    const ClipSettings* s = settings(find(name));
    return s ? s->speed : 1.0f;
}

void Animation::setSpeed(std::string_view name, float speed) {
    if (const AnimationClipDesc* c = find(name))
        settings(c, true)->speed = speed;
    else
        logDebug(object().name(), ": Animation has no clip ", name);
}

float Animation::time(std::string_view name) const {
    const AnimationClipDesc* c = find(name);
    if (!c) return 0;
    if (isPlaying() && playback_.clip() == c) return playback_.time();
    const ClipSettings* s = settings(c);
    return s && s->startTime >= 0 ? s->startTime : 0.0f;
}

void Animation::setTime(std::string_view name, float seconds) {
    const AnimationClipDesc* c = find(name);
    if (!c) {
        logDebug(object().name(), ": Animation has no clip ", name);
        return;
    }
    if (isPlaying() && playback_.clip() == c)
        playback_.seek(seconds);
    else
        settings(c, true)->startTime = std::max(0.0f, seconds);
}

void Animation::animate(float seconds) {
    if (!isPlaying()) return;
    const ClipSettings* s = settings(playback_.clip());
    // After Halted the owner may be destroyed or playing something else, so no member may be
    // touched.
    if (playback_.advance(seconds * (s ? s->speed : 1.0f), *this) == ClipPlayback::Result::Halted) return;
    if (playback_.finished()) playback_.stop();
}

} // namespace gloam
