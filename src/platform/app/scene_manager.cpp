/*
 * Loads scenes, either in one go on the calling thread or in the background over several frames. A
 * background load reads its description on a loading thread, is built into a scene by the main
 * thread at a frame's end, goes back to a thread for the systems' preparation, and is then handed
 * to the engine, whose scene-started callback completes it. Callers watch it through a handle on
 * shared state. Unfinished loads give way when a newer one takes over. Results pass between the
 * threads by joining, apart from the atomic progress and done flag.
 */
#include "platform/app/scene_manager.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "platform/content/content.h"
#include "platform/content/scene_binder.h"
#include "platform/content/scene_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace gloam {

// Shared by the load's Pending and the caller's handles, so a handle can still be read after the
// Pending is erased.
struct SceneLoadOperation::State {
    std::atomic<float> progress{0}; // the loading thread raises it too
    // The rest belongs to the main thread.
    bool done = false;
    bool superseded = false; // a later load took its place: no fault of the scene
    std::string error;
    std::string name;
    int buildIndex = -1;
};

namespace {

void raise(std::atomic<float>& progress, float to) {
    float now = progress.load();
    while (now < to && !progress.compare_exchange_weak(now, to)) {
    }
}

// Runs work that comes from elsewhere (a system's preparation) without letting it end the program.
std::string runGuarded(const std::function<void()>& work) {
    // An exception leaving a std::thread's function would end the program, so it becomes text
    // here; an empty string means success.
    try {
        work();
        return {};
    } catch (const std::exception& e) {
        return cat("preparing the scene failed: ", e.what());
    } catch (...) {
        return "preparing the scene failed";
    }
}

} // namespace

float SceneLoadOperation::progress() const {
    return state_ ? state_->progress.load() : 0.0f;
}
bool SceneLoadOperation::isDone() const {
    return state_ && state_->done;
}
bool SceneLoadOperation::failed() const {
    // A superseded load also counts as failed, since giving way fills in an error; superseded()
    // tells the two apart.
    return state_ && state_->done && !state_->error.empty();
}
bool SceneLoadOperation::superseded() const {
    return state_ && state_->superseded;
}
std::string SceneLoadOperation::error() const {
    return state_ ? state_->error : std::string();
}
int SceneLoadOperation::buildIndex() const {
    return state_ ? state_->buildIndex : -1;
}
std::string SceneLoadOperation::sceneName() const {
    return state_ ? state_->name : std::string();
}

// One background load. The loading thread writes `desc`, `errors` and `threadError` and then
// `threadDone`; the main thread reads them only after joining it.
struct SceneManager::Pending {
    enum class Stage { Reading, Preparing, Ready, Starting, Finished };

    std::shared_ptr<SceneLoadOperation::State> op;
    Stage stage = Stage::Reading;
    ContentFiles files; // the loading thread's own copy
    SceneDesc desc;
    ContentErrors errors{1};
    std::string threadError;
    std::unique_ptr<Scene> scene;
    const Scene* starting = nullptr; // handed to the engine; compared, never used

    std::thread thread;
    std::atomic<bool> threadDone{false};

    void run(std::function<void()> job) {
        // The previous thread must have been joined: assigning over a joinable std::thread ends
        // the program. The job keeps a pointer to this object, so a Pending must not move in
        // memory, which holding it by unique_ptr ensures.
        threadDone = false;
        thread = std::thread([this, job = std::move(job)] {
            threadError = runGuarded(job);
            threadDone.store(true, std::memory_order_release);
        });
    }
    // True once the loading thread is finished (waited for when `wait`) and joined, or none runs.
    bool threadFinished(bool wait) {
        if (!thread.joinable()) return true;
        if (!wait && !threadDone.load(std::memory_order_acquire)) return false;
        thread.join();
        return true;
    }
    ~Pending() {
        if (thread.joinable()) thread.join(); // before the scene its work may have been given
    }
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    engine_.addSystem(*this);
    engine_.onSceneStarted([this](Scene& scene) { sceneStarted(scene); });
}

SceneManager::~SceneManager() {
    // Joins the loading threads through ~Pending while this system is still registered with the
    // engine.
    pending_.clear();
    engine_.removeSystem(*this);
}

int SceneManager::activeSceneIndex() const {
    return engine_.scene().buildIndex();
}
const std::string& SceneManager::activeSceneName() const {
    return engine_.scene().name();
}
int SceneManager::sceneCount() const {
    return engine_.content().buildList().count();
}

bool SceneManager::loading() const {
    // A finished load may linger here until its thread ends, so the stage is tested rather than
    // whether the list is empty.
    for (const auto& p : pending_)
        if (p->stage != Pending::Stage::Finished) return true;
    return false;
}

// error must come in empty, as its content decides the result. On failure name becomes a label for
// the log: with 3 scenes listed, index 7 gives false and "#7".
bool SceneManager::resolveIndex(int buildIndex, std::string& name, std::string& error) const {
    const BuildList& list = engine_.content().buildList();
    name = std::string(list.name(buildIndex));
    if (buildIndex < 0 || buildIndex >= list.count())
        error = cat("no scene ", buildIndex, " in ", BuildList::kFile, " (it lists ", list.count(), ')');
    else if (name.empty())
        error = cat("scene ", buildIndex, " of ", BuildList::kFile, " has no name");
    if (!error.empty()) name = cat('#', buildIndex);
    return error.empty();
}

std::unique_ptr<Scene> SceneManager::build(const SceneDesc& desc, int buildIndex, std::string& error) {
    auto scene = std::make_unique<Scene>(engine_, desc.name, buildIndex);
    ContentErrors errors(1);
    if (bindScene(desc, *scene, engine_.content().assets(), errors).ok) return scene;
    error = errors.empty() ? std::string("its objects could not be built") : errors.list().front().toString();
    return nullptr;
}

std::unique_ptr<Scene> SceneManager::loadAndPrepare(std::string_view name, int buildIndex) {
    ContentErrors errors(1);
    const SceneDesc desc = gloam::loadScene(engine_.content().files(), name, errors);
    std::string error = errors.empty() ? std::string() : errors.list().front().toString();
    std::unique_ptr<Scene> scene = error.empty() ? build(desc, buildIndex, error) : nullptr;
    if (scene) {
        const std::vector<EngineSystem*> systems = engine_.systems();
        // Runs the work at once on this thread. After a failure the remaining systems are still
        // asked, but their work is not run.
        for (EngineSystem* s : systems)
            if (auto work = s->prepareScene(*scene); work && error.empty()) error = runGuarded(work);
        if (!error.empty()) scene.reset();
    }
    if (!scene) logError("cannot load scene \"", name, "\": ", error);
    return scene;
}

bool SceneManager::load(int buildIndex, bool now) {
    std::string name, error;
    if (!resolveIndex(buildIndex, name, error)) {
        logError("cannot load scene ", buildIndex, ": ", error);
        return false;
    }
    return load(name, buildIndex, now);
}

bool SceneManager::load(std::string_view name, int buildIndex, bool now) {
    auto scene = loadAndPrepare(name, buildIndex);
    if (!scene) return false;
    // Only a scene that is ready displaces other loads; when this load fails, a background one
    // carries on.
    supersede(name);
    if (now) engine_.replaceSceneNow(std::move(scene));
    else engine_.replaceScene(std::move(scene));
    return true;
}

bool SceneManager::loadScene(int buildIndex) { return load(buildIndex, false); }
bool SceneManager::loadScene(std::string_view name) {
    return load(name, engine_.content().buildList().index(name), false);
}
bool SceneManager::loadSceneNow(int buildIndex) { return load(buildIndex, true); }
bool SceneManager::loadSceneNow(std::string_view name) {
    return load(name, engine_.content().buildList().index(name), true);
}

SceneLoadOperation SceneManager::loadSceneAsync(int buildIndex) {
    std::string name, error;
    resolveIndex(buildIndex, name, error);
    return startAsync(std::move(name), buildIndex, std::move(error));
}

SceneLoadOperation SceneManager::loadSceneAsync(std::string_view name) {
    return startAsync(std::string(name), engine_.content().buildList().index(name), {});
}

SceneLoadOperation SceneManager::startAsync(std::string name, int buildIndex, std::string error) {
    supersede(name);
    auto p = std::make_unique<Pending>();
    p->op = std::make_shared<SceneLoadOperation::State>();
    p->op->name = name;
    p->op->buildIndex = buildIndex;
    SceneLoadOperation handle;
    handle.state_ = p->op;
    // This Pending never enters the list and is freed on return; the handle keeps the state with
    // its error.
    if (!error.empty()) {
        fail(*p, std::move(error));
        return handle;
    }
    p->files = engine_.content().files();
    Pending* raw = p.get();
    // raw stays valid when p is moved into the list, since only the pointer moves; ~Pending joins
    // before the object goes away.
    p->run([raw, name] {
        raise(raw->op->progress, 0.1f);
        raw->desc = gloam::loadScene(raw->files, name, raw->errors);
        raise(raw->op->progress, 0.5f);
    });
    pending_.push_back(std::move(p));
    return handle;
}

// Frees the scene at once, so no preparation may still be running on it: advance calls this only
// after a join.
void SceneManager::fail(Pending& p, std::string error) {
    logError("cannot load scene \"", p.op->name, "\": ", error);
    p.op->error = std::move(error);
    p.op->done = true;
    p.stage = Pending::Stage::Finished;
    p.scene.reset();
}

void SceneManager::supersede(std::string_view by) {
    for (auto& p : pending_) {
        // Loads already in Starting are included: the engine has their scene, but sceneStarted
        // then skips them and the handle keeps this outcome.
        if (p->stage == Pending::Stage::Finished) continue;
        logInfo("loading scene \"", p->op->name, "\" is superseded by \"", by, '"');
        p->op->error = cat("superseded by loading \"", by, '"');
        p->op->superseded = true;
        p->op->done = true;
        p->stage = Pending::Stage::Finished;
        // A scene already built is freed once its preparation is over (~Pending joins first).
    }
}

// Takes a load through as many stages as it can without waiting, a break from the switch leading
// into the next one. With deterministic_ set it waits for the thread instead, so the frame at
// which a stage completes does not depend on thread speed.
void SceneManager::advance(Pending& p) {
    using Stage = Pending::Stage;
    for (;;) {
        switch (p.stage) {
        case Stage::Reading: {
            if (!p.threadFinished(deterministic_)) return;
            if (!p.threadError.empty()) return fail(p, p.threadError);
            if (!p.errors.empty()) return fail(p, p.errors.list().front().toString());
            std::string error;
            p.scene = build(p.desc, p.op->buildIndex, error);
            p.desc = SceneDesc{};
            if (!p.scene) return fail(p, error);
            raise(p.op->progress, 0.6f);
            std::vector<std::function<void()>> work;
            const std::vector<EngineSystem*> systems = engine_.systems();
            // prepareScene is called here on the main thread; only the functions it returns go to
            // the loading thread. An empty one means nothing to do there.
            for (EngineSystem* s : systems)
                if (auto w = s->prepareScene(*p.scene)) work.push_back(std::move(w));
            if (work.empty()) {
                p.stage = Stage::Ready;
                break;
            }
            p.run([op = p.op, work = std::move(work)] {
                for (std::size_t i = 0; i < work.size(); ++i) {
                    work[i]();
                    // Preparation spans 0.6 to 0.9 in equal steps: two jobs give 0.75, then 0.9.
                    raise(op->progress,
                          0.6f + 0.3f * static_cast<float>(i + 1) / static_cast<float>(work.size()));
                }
            });
            p.stage = Stage::Preparing;
            if (deterministic_) return; // one wait for the loading thread a frame
            break;
        }
        case Stage::Preparing:
            if (!p.threadFinished(deterministic_)) return;
            if (!p.threadError.empty()) return fail(p, p.threadError);
            p.stage = Stage::Ready;
            break;
        case Stage::Ready:
            raise(p.op->progress, 0.9f);
            // The pointer and the stage are set before the handover: the move empties p.scene, and
            // sceneStarted looks only at loads in Starting and compares this pointer.
            p.starting = p.scene.get();
            p.stage = Stage::Starting;
            engine_.replaceScene(std::move(p.scene));
            return;
        case Stage::Starting:
        case Stage::Finished:
            return;
        }
    }
}

void SceneManager::endFrame() {
    // By index: building a scene may not start another load, but nothing here relies on that.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i]->stage != Pending::Stage::Finished) advance(*pending_[i]);
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = *pending_[i];
        // A superseded load whose thread still runs is kept for a later frame, because erasing it
        // would make ~Pending block here.
        if (p.stage == Pending::Stage::Finished && p.threadFinished(false))
            pending_.erase(pending_.begin() + i);
        else
            ++i;
    }
}

void SceneManager::sceneStarted(Scene& scene) {
    for (auto& p : pending_) {
        // Loads in earlier stages are left alone, so a scene started by other means does not end
        // them.
        if (p->stage != Pending::Stage::Starting) continue;
        if (p->starting != &scene) {
            // Someone replaced the scene in the same frame, after this load handed its own over.
            p->op->error = cat("replaced by scene \"", scene.name(), "\" before it started");
            p->op->done = true;
            p->stage = Pending::Stage::Finished;
            continue;
        }
        raise(p->op->progress, 1.0f);
        p->op->done = true;
        p->stage = Pending::Stage::Finished;
    }
}

} // namespace gloam
