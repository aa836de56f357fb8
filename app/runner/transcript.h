#pragma once
// The transcript: the headless view of the game, one line per thing a player notices, with
// the game time and the scene:
//
//   [  12.34 s] level1  text: Find the key
//
// It watches the engine, needing nothing from gameplay but its notices: a scene that starts,
// a screen text that shows something new, a panel or canvas that opens, a sound that starts
// (the silent device's log; a clip repeating on one source within 2 s is heard once), a batch
// of saves (a checkpoint), and whatever gameplay posts to engine().notices() (items, doors,
// damage, death). The time is the run's clock, which goes on while the game is paused.
// Nothing in a line depends on the wall clock, so a seed gives the same transcript every time.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace gloam {
class Engine;
class Scene;
class SceneObject;
class Text;
} // namespace gloam

namespace gloam::app {

// What a text shows on the screen now: its text, on one line, when it is active and enabled
// under an enabled canvas and not faded out; otherwise empty.
std::string shownText(const Text& text);
// Every text shown in the scene now, in the scene's order.
std::vector<std::string> textsOnScreen(const Scene& scene);

class Transcript {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Listens to the engine's scenes, notices and save store (set the store first). Every line
    // also goes to `sink` as it is written.
    explicit Transcript(Engine& engine, Sink sink = {});
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // After each frame: what has appeared since the last one.
    void observe();
    // Stops listening (the engine may outlive the transcript).
    void detach();

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    struct Listening;
    struct WatchedText {
        Ref<Text> text;
        std::string shown;
    };
    struct WatchedPanel {
        ObjectRef object;
        bool shown = false;
    };

    void write(std::string_view what, const Scene* scene = nullptr);
    void sceneStarted(Scene& scene);
    void rescan();
    void observeTexts();
    void observePanels();
    void observeSounds();

    Engine& engine_;
    Sink sink_;
    std::shared_ptr<Listening> listening_;
    int noticeListener_ = 0;
    std::vector<std::string> lines_;

    // What is watched, gathered again when the scene changes or gains objects.
    const Scene* watchedScene_ = nullptr;
    std::size_t watchedCount_ = 0;
    const SceneObject* watchedLast_ = nullptr;
    std::vector<WatchedText> texts_;
    std::vector<WatchedPanel> panels_;
    std::vector<const SceneObject*> opened_;                // scratch: panels shown this frame
    std::map<std::string, double, std::less<>> lastPlayed_; // "source|clip" -> game time
};

} // namespace gloam::app
