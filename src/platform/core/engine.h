#pragma once
// The engine: the frame loop, the current scene and the services components reach through
// their object. One frame of `step(dt)`:
//   1. fixed steps of 0.02 s of scaled time while the accumulator allows:
//      fixedUpdate, then the systems' fixed step (physics and its callbacks);
//   2. start for components that have not started, then update;
//   3. sequences that are due resume;
//   4. lateUpdate;
//   5. deferred destroys, then a requested scene change.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/time.h"

namespace gloam {

class AnimationSystem;
class Application;
class AudioSystem;
class Component;
class Content;
class EngineSystem;
class Input;
class Navigation;
class Physics;
class Localization;
class Notices;
class SaveStore;
class PointerSystem;
class QualitySettings;
class RenderService;
class Scene;
class SceneManager;
class SceneObject;
struct RenderSettings;

struct EngineOptions {
    std::uint64_t seed = 1;
    // Scripted runs: the random numbers start again from `seed` as each scene starts, so that a
    // level deals its puzzles the same whether a run loads it or reaches it from the one before.
    bool reseedEachScene = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return *input_; }
    RenderService& render() { return *render_; }         // screen size, cameras
    RenderSettings& renderSettings() { return *renderSettings_; } // fog, ambient light
    QualitySettings& quality() { return *quality_; }
    PointerSystem& pointer() { return *pointer_; }       // the first system of every frame
    Application& application() { return *application_; } // quit, open an address
    SequenceScheduler& sequences() { return sequences_; }
    Scene& scene() { return *scene_; }
    // The player's progress. An in-memory store until the program opens the real one.
    SaveStore& saveStore();
    Navigation& navigation() { return *navigation_; }
    Physics& physics() { return *physics_; } // colliders, rigid bodies, callbacks, queries
    void setSaveStore(std::unique_ptr<SaveStore> store);
    // Content files, assets, texts and the build list: empty until the program sets them, once,
    // before any scene is loaded (scenes point into the assets).
    Content& content() { return *content_; }
    void setContent(std::unique_ptr<Content> content);
    Localization& localization();
    // Loading scenes by index or name, at the end of the frame or in the background.
    SceneManager& scenes() { return *scenes_; }
    // Animation and sound, stepped after the sequences (animation first, so tracks reach sources).
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    // What happened to the player that the screen does not show (items, damage, death).
    Notices& notices() { return *notices_; }

    // Runs one frame of `frameSeconds` of real time (clamped to a third of a second).
    void step(float frameSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void run(float seconds, float frameSeconds = 1.0f / 60.0f);

    // Replaces the current scene at the end of this frame (or at once, between frames, with `now`).
    void replaceScene(std::unique_ptr<Scene> next);
    void replaceSceneNow(std::unique_ptr<Scene> next);
    bool sceneChangePending() const { return nextScene_ != nullptr; }
    // Called with every scene that has just become current.
    void onSceneStarted(std::function<void(Scene&)> listener) { sceneStarted_.push_back(std::move(listener)); }

    // Systems take part in the frame in the order they were added; the engine does not own them.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // While a construction is open, new objects and components wait for their lifecycle
    // (a loader sets every field first). Scopes nest; the last to close starts them all.
    class Construction {
    public:
        explicit Construction(Engine& engine);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        Engine& engine_;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    void destroy(SceneObject& object, float delaySeconds = 0);
    void destroy(Component& component);

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class Transform;

    void registerComponent(Component& c);
    void forgetComponent(Component& c); // a component is being freed
    void compactLive();
    void activate(SceneObject& root);   // awake and onEnable across a subtree now active
    void deactivate(SceneObject& root); // onDisable and sequence stops across a subtree now inactive
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void endConstruction();
    void runStarts();
    template <class Hook> void forEach(std::vector<Component*>& list, Hook hook);
    void processDestroys();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& c);
    void tearDown(Scene& scene);
    void startScene();

    Time time_;
    Random random_;
    std::uint64_t seed_;
    bool reseedEachScene_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SaveStore> saveStore_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<RenderService> render_;
    std::unique_ptr<RenderSettings> renderSettings_;
    std::unique_ptr<QualitySettings> quality_;
    std::unique_ptr<PointerSystem> pointer_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Notices> notices_;
    // Before the scenes, so that they outlive the components that talk to them at teardown.
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    SequenceScheduler sequences_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> nextScene_;
    std::vector<std::function<void(Scene&)>> sceneStarted_;
    std::vector<EngineSystem*> systems_;
    // Components with a fixedUpdate, an update and a lateUpdate, each in creation order.
    std::array<std::vector<Component*>, 3> hookLists_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> constructed_;
    int constructionDepth_ = 0;
    struct PendingDestroy {
        ObjectRef object;
        AnyRef component;
        double at = 0;
    };
    std::vector<PendingDestroy> destroyQueue_;
    bool componentsRemoved_ = false;
    // Last, so that a scene still loading is freed while the rest of the engine is alive.
    std::unique_ptr<Content> content_;
    std::unique_ptr<SceneManager> scenes_;
};

} // namespace gloam
