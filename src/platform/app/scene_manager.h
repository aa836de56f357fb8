#pragma once
// Scene loading, reached through engine().scenes(): by build index or by name, either built at
// once and swapped in at the end of the frame, or read in the background while the current scene
// plays on. A scene that cannot be loaded leaves the current one in place, with the first problem
// in the log. Objects of the old scene end with it (onDisable, onDestroy); statics live on.
//
// A background load: the file is read and parsed on a loading thread (the only one the game
// has; it touches no object, handle or engine service), the objects are built on the main
// thread at the end of the frame in which the parse is done, the systems prepare the scene
// (EngineSystem::prepareScene, their work back on the loading thread), and the scene replaces
// the current one at the end of the frame in which all of that is done.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"

namespace gloam {

class Engine;
class Scene;
struct SceneDesc;

// A background load as its starter sees it. Copies share the one load; a default one is no load.
class SceneLoadOperation {
  public:
    // 0 to 1, never going back: 0.5 once the file is parsed, 0.9 once the scene is built and
    // prepared (it then replaces the current one at the end of the frame), 1 once it is current.
    float progress() const;
    // The scene is current, or the load failed or was superseded by a later one.
    bool isDone() const;
    bool failed() const;
    // Failed only because a later load replaced it.
    bool superseded() const;
    // Why it failed; empty otherwise.
    std::string error() const;
    int buildIndex() const; // -1 for a scene loaded by a name the build list does not have
    std::string sceneName() const;
    bool valid() const { return state_ != nullptr; }

  private:
    friend class SceneManager;
    struct State;
    std::shared_ptr<State> state_;
};

class SceneManager final : public EngineSystem {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current scene's index in the build list (-1 when it is not listed) and its name.
    int activeSceneIndex() const;
    const std::string& activeSceneName() const;
    // The number of scenes in the build list.
    int sceneCount() const;

    // Reads and builds the scene now; it replaces the current one at the end of this frame.
    // False, with the reason in the log, when it cannot be loaded: the current scene stays.
    // A load asked for later in the same frame wins; background loads under way are superseded.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    // The same, but the scene replaces the current one before this returns. Only between
    // frames (a runner, a test, the program's start), never from inside a component.
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(std::string_view name);

    // Starts a background load. A bad index or an unreadable scene gives an operation that is
    // done and failed (the reason is in the log). A later load supersedes this one.
    SceneLoadOperation loadSceneAsync(int buildIndex);
    SceneLoadOperation loadSceneAsync(std::string_view name);
    bool loading() const;

    // For scripted runs and tests: each frame's step of a background load waits for the loading
    // thread, so a load ends after the same number of frames every time (the frame it is asked in,
    // or the next when a system has work to prepare).
    void setDeterministic(bool deterministic) { deterministic_ = deterministic; }

    void endFrame() override;

  private:
    struct Pending;

    std::unique_ptr<Scene> build(const SceneDesc& desc, int buildIndex, std::string& error);
    std::unique_ptr<Scene> loadAndPrepare(std::string_view name, int buildIndex);
    bool load(int buildIndex, bool now);
    bool load(std::string_view name, int buildIndex, bool now);
    bool resolveIndex(int buildIndex, std::string& name, std::string& error) const;
    SceneLoadOperation startAsync(std::string name, int buildIndex, std::string error);
    void supersede(std::string_view by);
    void advance(Pending& p);
    void fail(Pending& p, std::string error);
    void sceneStarted(Scene& scene);

    Engine& engine_;
    std::vector<std::unique_ptr<Pending>> pending_; // the newest is the live one
    bool deterministic_ = false;
};

} // namespace gloam
