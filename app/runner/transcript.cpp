/*
 * Builds the transcript from two sources. Scene starts, notices and save commits arrive through
 * callbacks and are written at once, while panels, texts and sounds are found by observe, which
 * compares each frame with what it remembers from the one before. Every line goes through write,
 * which stamps it with the time and scene. The engine must outlive the attached transcript, since
 * detach uses it to remove the callbacks.
 */
#include "runner/transcript.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/scene.h"
#include "platform/storage/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "runner/object_path.h"

namespace gloam::app {

namespace {

constexpr double kRepeatSeconds = 2.0; // a clip again on one source sooner than this is not news

// "Find\nthe key" becomes "Find / the key", so a text never breaks the one-line format. A text of
// nothing but spaces comes back empty and so counts as not shown.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            out += " / ";
            continue;
        }
        out += c;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

bool panelShown(const SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components())
        if (!c->destroyed() && c->enabled() &&
            (dynamic_cast<const Panel*>(c.get()) || dynamic_cast<const Canvas*>(c.get())))
            return true;
    return false;
}

// Unlike panelShown this ignores whether the component is enabled, so that a closed panel is
// already watched when it opens.
bool isPanel(const SceneObject& o) {
    for (const auto& c : o.components())
        if (!c->destroyed() && (dynamic_cast<const Panel*>(c.get()) || dynamic_cast<const Canvas*>(c.get())))
            return true;
    return false;
}

} // namespace

std::string shownText(const Text& text) {
    if (text.text.empty() || !text.isActiveAndEnabled() || text.drawColor().a <= 0) return {};
    if (!Canvas::rootOf(text.object())) return {};
    return oneLine(text.text);
}

std::vector<std::string> textsOnScreen(const Scene& scene) {
    std::vector<std::string> out;
    std::vector<Text*> texts;
    for (const auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        texts.clear();
        o->getComponents(texts);
        for (const Text* t : texts)
            if (std::string s = shownText(*t); !s.empty()) out.push_back(std::move(s));
    }
    return out;
}

// Shared with the engine's listeners, which may outlive the transcript.
struct Transcript::Listening {
    // Null once detached. The scene callback holds its own share of this struct and then does
    // nothing.
    Transcript* owner = nullptr;
};

Transcript::Transcript(Engine& engine, Sink sink)
    : engine_(engine), sink_(std::move(sink)), listening_(std::make_shared<Listening>()) {
    listening_->owner = this;
    engine_.onSceneStarted([listening = listening_](Scene& scene) {
        if (listening->owner) listening->owner->sceneStarted(scene);
    });
    // This callback and the save observer capture `this` directly, so detach has to remove them
    // before the transcript goes away.
    noticeListener_ = engine_.notices().listen([this](std::string_view kind, std::string_view detail) {
        write(detail.empty() ? std::string(kind) : cat(kind, ": ", detail));
    });
    engine_.saveStore().setCommitObserver([this](int writes) {
        write(cat("checkpoint saved (", writes, writes == 1 ? " value)" : " values)"));
    });
}

Transcript::~Transcript() {
    detach();
}

void Transcript::detach() {
    // Makes a second call harmless, as when the destructor follows an explicit detach.
    if (!listening_->owner) return;
    listening_->owner = nullptr;
    engine_.notices().stopListening(noticeListener_);
    engine_.saveStore().setCommitObserver({});
}

void Transcript::write(std::string_view what, const Scene* scene) {
    char time[32];
    std::snprintf(time, sizeof time, "[%7.2f s] ", engine_.time().unscaledTime());
    std::string line = cat(time, (scene ? *scene : engine_.scene()).name(), "  ", what);
    // The sink gets the line before it is moved into the list; the other way round it would get a
    // moved-from string.
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
}

void Transcript::sceneStarted(Scene& scene) {
    write(scene.buildIndex() >= 0 ? cat("scene loaded (index ", scene.buildIndex(), ")") : "scene loaded",
          &scene);
    watchedScene_ = nullptr; // a new scene may sit where the old one was
}

void Transcript::observe() {
    const Scene& scene = engine_.scene();
    const auto& objects = scene.objects();
    const SceneObject* last = objects.empty() ? nullptr : objects.back().get();
    // A cheap test for objects coming or going. The last object is compared as well as the count,
    // because one removed and one added leave the count the same. Panels, texts and sounds are
    // then reported in that order within a frame.
    if (&scene != watchedScene_ || objects.size() != watchedCount_ || last != watchedLast_) rescan();
    observePanels();
    observeTexts();
    observeSounds();
}

void Transcript::rescan() {
    const Scene& scene = engine_.scene();
    // What was seen of objects still watched carries over, so nothing is reported twice.
    std::unordered_map<const void*, std::string> textState;
    std::unordered_map<const void*, bool> panelState;
    // State carries over only within the same scene. After a scene start watchedScene_ is null, so
    // everything begins as not shown and whatever is visible gets reported.
    if (&scene == watchedScene_) {
        for (WatchedText& w : texts_)
            if (const Text* t = w.text.get()) textState.emplace(t, std::move(w.shown));
        for (const WatchedPanel& w : panels_)
            if (const SceneObject* o = w.object.get()) panelState.emplace(o, w.shown);
    }
    texts_.clear();
    panels_.clear();
    std::vector<Text*> found;
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        found.clear();
        o->getComponents(found);
        for (Text* t : found) {
            const auto it = textState.find(t);
            // A text not seen before starts out empty, so it is reported in this same frame if it
            // is showing.
            texts_.push_back({Ref<Text>(t), it == textState.end() ? std::string() : std::move(it->second)});
        }
        if (isPanel(*o)) {
            const auto it = panelState.find(o.get());
            panels_.push_back({o->ref(), it != panelState.end() && it->second});
        }
    }
    watchedScene_ = &scene;
    watchedCount_ = scene.objects().size();
    watchedLast_ = scene.objects().empty() ? nullptr : scene.objects().back().get();
}

void Transcript::observePanels() {
    // Openings are gathered first and written afterwards, because a parent may come later in the
    // list than its child. If a menu and a box inside it open together, only the menu is written;
    // if the menu was already open, the box gets its own line.
    opened_.clear();
    for (WatchedPanel& w : panels_) {
        const SceneObject* o = w.object.get();
        const bool shown = o && panelShown(*o);
        if (shown && !w.shown) opened_.push_back(o);
        w.shown = shown;
    }
    // A panel that opens with the one around it is part of it.
    for (const SceneObject* o : opened_) {
        bool inner = false;
        for (const SceneObject* p = o->transform().parent(); p && !inner; p = p->transform().parent())
            inner = std::find(opened_.begin(), opened_.end(), p) != opened_.end();
        if (!inner) write(cat("panel: ", pathOf(*o)));
    }
}

void Transcript::observeTexts() {
    for (WatchedText& w : texts_) {
        const Text* t = w.text.get();
        std::string shown = t ? shownText(*t) : std::string();
        if (shown != w.shown && !shown.empty()) write(cat("text: ", shown));
        // A text that disappears writes nothing but is stored as empty, so the same words are
        // reported again when they return.
        w.shown = std::move(shown);
    }
}

void Transcript::observeSounds() {
    NullAudioDevice* device = engine_.audio().nullDevice();
    if (!device) return; // a real device plays them instead
    for (const AudioLogEntry& e : device->log()) {
        if (e.kind != AudioLogEntry::Kind::Play || e.muted) continue;
        const std::string key = cat(e.source, "|", e.clip);
        const auto it = lastPlayed_.find(key);
        const bool repeat = it != lastPlayed_.end() && e.time - it->second < kRepeatSeconds;
        // The time is updated for repeats too, so the gap is measured from the last play and not
        // the last line: plays at 0, 1.5 and 3 seconds give one line, since each gap is below 2.
        lastPlayed_[key] = e.time;
        if (!repeat) write(cat("sound: ", e.clip, " (", e.source, ")"));
    }
    // The log is read from its start each time, so entries left in it would be handled again next
    // frame.
    device->clearLog();
}

} // namespace gloam::app
