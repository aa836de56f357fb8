/*
 * Runs the frame loop and the lifecycle of scene objects and their components. A step moves the
 * clock, runs fixed steps, starts, updates, sequences and late updates in that order, then carries
 * out due destroys and a queued scene change. Callbacks may add or remove components during a
 * pass, so the hook lists are walked by index, removed entries become null, and compactLive closes
 * the gaps after the passes. Activation gives awake and onEnable at once, while start waits in
 * pendingStart_ for runStarts.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/animation/animation_system.h"
#include "platform/app/application.h"
#include "platform/app/scene_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content.h"
#include "platform/core/engine_system.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/storage/save_store.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_service.h"
#include "platform/render/render_settings.h"
#include "platform/ui/pointer_system.h"

namespace gloam {

Engine::Engine(EngineOptions options)
    : random_(options.seed), seed_(options.seed), reseedEachScene_(options.reseedEachScene),
      input_(std::make_unique<Input>()),
      render_(std::make_unique<RenderService>()),
      renderSettings_(std::make_unique<RenderSettings>()),
      quality_(std::make_unique<QualitySettings>()),
      pointer_(std::make_unique<PointerSystem>(*this)),
      application_(std::make_unique<Application>()),
      notices_(std::make_unique<Notices>()),
      scene_(std::make_unique<Scene>(*this, "Untitled")) {
    // Systems are called in the order they are added: pointer, navigation, physics, animation,
    // audio.
    addSystem(*pointer_);
    for (auto& list : hookLists_) list.reserve(1024);
    pendingStart_.reserve(256);
    destroyQueue_.reserve(64);
    navigation_ = std::make_unique<Navigation>(*this);
    addSystem(*navigation_);
    physics_ = std::make_unique<Physics>(*this);
    addSystem(*physics_);
    content_ = std::make_unique<Content>();
    scenes_ = std::make_unique<SceneManager>(*this);
    animation_ = std::make_unique<AnimationSystem>(*this);
    audio_ = std::make_unique<AudioSystem>(*this);
    addSystem(*animation_);
    addSystem(*audio_);
}

Engine::~Engine() {
    // This body runs before the members are destroyed, so the onDisable and onDestroy calls made
    // by tearDown can still reach physics, audio and the other systems.
    sequences_.stopEverything();
    if (scene_) tearDown(*scene_);
    nextScene_.reset();
    scenes_.reset(); // waits for a loading thread; frees a scene it built
}

// An in-memory store is made on first use if none was set. Replacing the store frees the old one,
// so a reference must not be kept across setSaveStore.
SaveStore& Engine::saveStore() {
    if (!saveStore_) saveStore_ = SaveStore::openInMemory();
    return *saveStore_;
}

void Engine::setSaveStore(std::unique_ptr<SaveStore> store) { saveStore_ = std::move(store); }

// Null gives a default Content, so localization can dereference content_ without a check.
void Engine::setContent(std::unique_ptr<Content> content) {
    content_ = content ? std::move(content) : std::make_unique<Content>();
}

Localization& Engine::localization() { return content_->localization(); }

// The list holds plain pointers and does not own the systems; adding one twice changes nothing.
void Engine::addSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

// ---- the frame ----

template <class Hook> void Engine::forEach(std::vector<Component*>& list, Hook hook) {
    // Components added during the pass wait for the next one; removed ones are null.
    const std::size_t count = list.size();
    // The index and the fresh read of list[i] matter because a hook may grow the vector and move
    // its storage. Since starts run after the fixed steps, a component started in this frame gets
    // its first fixedUpdate in the next one at the earliest.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->enabled_ && c->started_ && c->object_->activeInHierarchy_ && !c->object_->constructing_) hook(*c);
    }
}

void Engine::step(float frameSeconds) {
    // The upper limit bounds the fixed steps one long frame can ask for; a negative frame time
    // counts as zero.
    const float real = std::clamp(frameSeconds, 0.0f, Time::kMaxFrameTime);
    time_.unscaledDeltaTime_ = real;
    time_.deltaTime_ = real * time_.timeScale_;
    time_.unscaledTime_ += real;
    time_.time_ += time_.deltaTime_;
    // Each frame moves the average a fifth of the way to the new value: 0.010 followed by 0.020
    // gives 0.012.
    time_.smoothDeltaTime_ =
        time_.frameCount_ == 0 ? time_.deltaTime_ : time_.smoothDeltaTime_ * 0.8f + time_.deltaTime_ * 0.2f;
    ++time_.frameCount_;
    sequences_.setClock(time_.time_, time_.unscaledTime_, time_.frameCount_);
    input_->beginFrame();
    for (EngineSystem* s : systems_) s->beginFrame();

    // 1. Fixed steps.
    time_.accumulator_ += time_.deltaTime_;
    constexpr double kStep = Time::kFixedStep;
    // The tolerance lets a sum that rounding left just under kStep still run its step; the tiny
    // negative remainder is cleared after the loop. At a time scale of zero no step runs, whatever
    // is left over.
    while (time_.deltaTime_ > 0 && time_.accumulator_ + 1e-7 >= kStep) {
        time_.accumulator_ -= kStep;
        time_.fixedTime_ += kStep;
        time_.inFixedStep_ = true;
        forEach(hookLists_[0], [](Component& c) { c.fixedUpdate(); });
        for (EngineSystem* s : systems_) s->fixedStep();
        time_.inFixedStep_ = false;
    }
    if (time_.accumulator_ < 0) time_.accumulator_ = 0;

    // 2. Start, then update.
    for (EngineSystem* s : systems_) s->beforeUpdate();
    runStarts();
    forEach(hookLists_[1], [](Component& c) { c.update(); });

    // 3. Sequences.
    sequences_.resumeDue();
    for (EngineSystem* s : systems_) s->afterSequences();

    // 4. Late update.
    forEach(hookLists_[2], [](Component& c) { c.lateUpdate(); });
    for (EngineSystem* s : systems_) s->endFrame();

    // 5. Destroys, then the scene change.
    processDestroys();
    // The swap comes last, when no pass is still walking the old scene's components.
    if (nextScene_) replaceSceneNow(std::move(nextScene_));
}

void Engine::run(float seconds, float frameSeconds) {
    if (frameSeconds <= 0) return;
    // Rounds to the nearest whole frame: 1 second at 0.3 gives 3.33 + 0.5, cut to 3 frames.
    const auto frames = static_cast<long>(seconds / frameSeconds + 0.5f);
    for (long i = 0; i < frames; ++i) step(frameSeconds);
}

void Engine::runStarts() {
    // Start runs once, just before a component's first update, while it is enabled and active.
    const std::size_t count = pendingStart_.size();
    // Components queued by a start lie past count and wait for the next frame. One skipped as
    // disabled or inactive keeps pendingStart_ set and stays queued.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_) continue;
        if (c->destroyed_ && !c->object_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy_ || c->object_->constructing_) continue;
        // The flags change before the call, so a start that disables and re-enables its own
        // component does not queue it again.
        c->started_ = true;
        c->pendingStart_ = false;
        pendingStart_[i] = nullptr;
        c->start();
    }
    std::erase(pendingStart_, nullptr);
    // Those that were disabled again before their turn stay queued only while they still need it.
    std::erase_if(pendingStart_, [](Component* c) { return c->started_ || !c->pendingStart_; });
}

// ---- lifecycle ----

void Engine::registerComponent(Component& c) {
    const bool has[3] = {c.hooks_.fixedUpdate, c.hooks_.update, c.hooks_.lateUpdate};
    for (std::size_t k = 0; k < 3; ++k)
        if (has[k]) {
            // The recorded slot lets forgetComponent clear the entry without a search.
            c.hookIndex_[k] = hookLists_[k].size();
            hookLists_[k].push_back(&c);
        }
}

void Engine::forgetComponent(Component& c) {
    for (std::size_t k = 0; k < 3; ++k) {
        auto& list = hookLists_[k];
        // hookIndex_ is 0 for a list the component never joined, so the slot is compared with &c
        // to spare another component's entry. Writing null instead of erasing keeps the indexes of
        // a running pass valid.
        if (c.hookIndex_[k] < list.size() && list[c.hookIndex_[k]] == &c) list[c.hookIndex_[k]] = nullptr;
    }
    if (c.pendingStart_) std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    c.pendingStart_ = false;
    componentsRemoved_ = true;
}

// Closing gaps shifts later entries, so each index is written anew: in [A, null, B], B moves from
// 2 to 1. This must not run while forEach or runStarts is walking a list.
void Engine::compactLive() {
    for (std::size_t k = 0; k < 3; ++k) {
        auto& list = hookLists_[k];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_[k] = i;
    }
    std::erase(pendingStart_, nullptr);
    componentsRemoved_ = false;
}

void Engine::enableComponent(Component& c) {
    // enabledCalled_ pairs each onEnable with one onDisable, so repeated calls do nothing.
    if (c.enabledCalled_ || !c.enabled_ || !c.object_->activeInHierarchy_ || c.object_->constructing_) return;
    c.enabledCalled_ = true;
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStart_.push_back(&c);
    }
    c.onEnable();
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

// Each component gets awake and then onEnable before the next gets awake, and children follow
// their parent. A disabled component still gets awake, but not onEnable. activeInHierarchy_ is
// tested again after callbacks because they may deactivate the object.
void Engine::activate(SceneObject& root) {
    if (!root.activeInHierarchy_ || root.constructing_) return;
    const std::size_t count = root.components_.size();
    for (std::size_t i = 0; i < count && root.activeInHierarchy_; ++i) {
        Component& c = *root.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (root.activeInHierarchy_) enableComponent(c);
    }
    // Children may be re-ordered by a callback: walk a copy.
    const std::vector<SceneObject*> children = root.transform_.children_;
    for (SceneObject* child : children)
        if (child->transform_.parent_ == &root) activate(*child);
}

// The caller must clear activeInHierarchy_ first. Sequences stop even on disabled components,
// unlike with setEnabled(false). Children with activeSelf_ false were inactive already and are
// skipped.
void Engine::deactivate(SceneObject& root) {
    if (root.activeInHierarchy_) return;
    const std::size_t count = root.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *root.components_[i];
        sequences_.stopAll(c);
        disableComponent(c);
    }
    const std::vector<SceneObject*> children = root.transform_.children_;
    for (SceneObject* child : children)
        if (child->transform_.parent_ == &root && child->activeSelf_) deactivate(*child);
}

Engine::Construction::Construction(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }

// Constructions can nest: as the depth goes 1, 2, 1, 0, activation waits for the final 0, when the
// whole tree exists.
Engine::Construction::~Construction() {
    if (--engine_.constructionDepth_ == 0) engine_.endConstruction();
}

void Engine::endConstruction() {
    std::vector<SceneObject*> built;
    // The swap leaves constructed_ empty for objects that callbacks build during the activation
    // below.
    built.swap(constructed_);
    for (SceneObject* o : built) o->constructing_ = false;
    // Parents were created before their children, so roots of the new part come first.
    for (SceneObject* o : built) {
        SceneObject* parent = o->transform_.parent_;
        // An object whose parent is in the same batch is reached through that parent's activation.
        const bool newRoot = !parent || std::find(built.begin(), built.end(), parent) == built.end();
        if (newRoot) activate(*o);
    }
}

// ---- destroy ----

void Engine::destroy(SceneObject& object, float delaySeconds) {
    // A delayed request leaves destroyed_ unset, so an immediate one can still overtake it. At
    // time 10 a delay of 2 falls due at 12 in scaled time, so a time scale of zero holds it back.
    if (object.destroyed_ && delaySeconds <= 0) return;
    if (delaySeconds <= 0) object.destroyed_ = true;
    destroyQueue_.push_back({ObjectRef(object), {}, time_.time_ + std::max(0.0f, delaySeconds)});
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    destroyQueue_.push_back({{}, AnyRef(&component), time_.time_});
}

void Engine::processDestroys() {
    // A destroy may ask for more destroys (onDestroy of one object destroying another).
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : destroyQueue_) (p.at <= time_.time_ + 1e-9 ? due : later).push_back(p);
        // The queue is replaced before anything is destroyed, so requests made by onDestroy land
        // in it for the next round. After 64 rounds the rest waits for the next frame.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (PendingDestroy& p : due) {
            if (SceneObject* o = p.object.get()) destroyNow(*o);
            else if (Component* c = p.component.get()) destroyComponentNow(*c);
        }
    }
    if (componentsRemoved_) compactLive();
}

void Engine::destroyComponentNow(Component& c) {
    // The owner is taken first because the erase at the end frees c.
    SceneObject& owner = *c.object_;
    sequences_.stopAll(c);
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    forgetComponent(c);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it); // frees c
}

void Engine::destroyNow(SceneObject& object) {
    object.destroyed_ = true;
    // The subtree is deactivated while still whole, so onDisable runs throughout it before the
    // first onDestroy.
    if (object.activeInHierarchy_) {
        object.activeSelf_ = false;
        object.refreshActiveInHierarchy();
        deactivate(object);
    }
    // Children go first, so that a parent's onDestroy sees them gone as the frame ends.
    while (!object.transform_.children_.empty()) destroyNow(*object.transform_.children_.back());
    // An object that was already inactive skipped deactivate, so its sequences are stopped here.
    // Every component has had its onDestroy before the object's components are freed.
    for (auto& c : object.components_) {
        sequences_.stopAll(*c);
        if (c->awoken_) c->onDestroy();
    }
    for (auto& c : object.components_) forgetComponent(*c);
    object.transform_.setParent(nullptr, false);
    Scene& scene = object.scene_;
    std::erase(scene.roots_, &object);
    auto it = std::find_if(scene.objects_.begin(), scene.objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it != scene.objects_.end()) scene.objects_.erase(it); // frees the object and its components
}

// ---- scenes ----

void Engine::replaceScene(std::unique_ptr<Scene> next) { nextScene_ = std::move(next); }

void Engine::tearDown(Scene& scene) {
    // Systems hear of the closing while the scene's objects still exist.
    for (EngineSystem* s : systems_) s->sceneClosing(scene);
    // Every object ends with its scene: onDisable, then onDestroy, roots in order.
    while (!scene.roots_.empty()) destroyNow(*scene.roots_.front());
    scene.objects_.clear();
    compactLive();
}

void Engine::replaceSceneNow(std::unique_ptr<Scene> next) {
    if (!next) return;
    // Waiting destroys, delayed ones included, are dropped because tearDown ends the old scene's
    // objects anyway.
    destroyQueue_.clear();
    if (scene_) tearDown(*scene_);
    scene_ = std::move(next);
    startScene();
}

void Engine::startScene() {
    // Reseeding comes before activation, so random draws made in awake already follow the fresh
    // seed.
    if (reseedEachScene_) random_.setSeed(seed_);
    // Objects built for the new scene while another was current begin their lifecycle now.
    for (auto& o : scene_->objects_) o->constructing_ = false;
    // Callbacks may change roots_, so a copy is walked. Listeners then run after awake and
    // onEnable but before start, which waits for the next step.
    std::vector<SceneObject*> roots = scene_->roots_;
    for (SceneObject* r : roots) activate(*r);
    for (auto& listener : sceneStarted_) listener(*scene_);
}

} // namespace gloam
