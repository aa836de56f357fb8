/*
 * Moves the game from scene to scene and puts a saved checkpoint back. LoadingLevel picks an
 * index, loads it in a sequence and refills its bar each frame; LoadLevel loads by name in one
 * call and then switches its loading objects. Both do their work from start(), so EvenStartGame
 * and Loading only enable the component, and both turn to the main menu for a level that fails to
 * load. LoadingSace reads the store when enabled and acts on the scene through its Instruktion
 * component.
 */
#include "menus/loading_level.h"

#include "inventory/button_main.h"
#include "inventory/player_link.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/statics.h"
#include "platform/storage/save_store.h"
#include "world/instruktion.h"

namespace gloam {

namespace {
constexpr int kMainMenu = 0;
// A background load reports 0.9 once the level is built: the bar is full from there on.
constexpr float kProgressWhenBuilt = 0.9f;
constexpr std::int32_t kRestoredCheckpoint = 1;

using player_link::activate;
} // namespace

// With LevelNumber at 3, a Level of 0 gives scene 3, -1 gives scene 0 and 2 gives scene 2. A
// LevelNumber still at 0 leads to the main menu.
int LoadingLevel::sceneToLoad() const {
    if (Level == -1) return kMainMenu;
    if (Level == 0) return LevelNumber;
    return Level;
}

void LoadingLevel::start() {
    startSequence(load());
}

void LoadingLevel::EvenStartGame() {
    setEnabled(true);
}

Sequence LoadingLevel::load() {
    operation = engine().scenes().loadSceneAsync(sceneToLoad());
    // The loop ends on failure as well as success, which is why failed() is asked only afterwards.
    while (!operation.isDone()) {
        // A progress of 0.45 fills half the bar (0.45 / 0.9), and the clamp holds it at 1 from 0.9
        // on. Without a bar the load goes on unseen.
        if (Image* bar = LoadingImage.get()) bar->fillAmount = mathf::clamp01(operation.progress() / kProgressWhenBuilt);
        co_await nextFrame();
    }
    // A level that cannot be loaded (a damaged or missing file) would leave the player before a
    // bar that never fills: say why and go back to the menu, where nothing has been lost.
    if (operation.failed() && !operation.superseded() && sceneToLoad() != kMainMenu) {
        logError("the loading screen could not load scene ", sceneToLoad(), " (", operation.error(),
                 "); back to the main menu");
        // A failed load of the menu itself is ruled out by the test above, so this never asks
        // again for the scene that has just failed.
        engine().scenes().loadSceneAsync(kMainMenu);
    }
}

void LoadLevel::start() {
    // As the loading screen does: a level that cannot be loaded gives way to the menu.
    if (!engine().scenes().loadScene(LevelName)) {
        logError("could not load the level \"", LevelName, "\"; back to the main menu");
        engine().scenes().loadScene(kMainMenu);
    }
    // These three switches run whether or not the named level could be loaded.
    activate(LoadingImage);
    activate(Text_Glava);
    activate(Sound_Main, false);
}

void LoadLevel::Loading() {
    setEnabled(true);
}

void LoadingSace::onEnable() {
    SceneObject* registry = engine().scene().find("INSTRUCTION");
    inst = registry ? registry->getComponent<Instruktion>() : nullptr;
    SaveStore& store = engine().saveStore();
    if (!store.has("Checkpoint_Number")) return;
    // An unreadable number leaves Levelbuffer at its earlier value, and the test below then goes
    // by that.
    if (const std::optional<std::int32_t> number = store.getInt("Checkpoint_Number")) Levelbuffer = *number;
    if (Levelbuffer != kRestoredCheckpoint) return;
    // Without this component the trigger, the player and the map button are passed over, while the
    // map flag can still be set.
    Instruktion* r = inst.get();
    if (r)
        if (SceneObject* trigger = r->TriggerSave.get()) trigger->destroy();
    SceneObject* player = r ? r->Player.get() : nullptr;
    // The player is moved only when there is both a stored pose and a player object; otherwise it
    // stays where the scene put it.
    if (const std::optional<Pose> pose = store.getPose("player"); pose && player)
        player->transform().setPositionAndRotation(pose->position, pose->rotation);
    if (store.getBool("map_3").value_or(false)) {
        if (r) activate(r->UI_Button_Map);
        ButtonMain::mapPoluchena = true;
    }
}

namespace {
const bool registered = [] {
    reflect<LoadingLevel>("LoadingLevel", [](TypeBuilder<LoadingLevel>& t) {
        t.field("LoadingImage", &LoadingLevel::LoadingImage)
            .field("Level", &LoadingLevel::Level)
            .field("LoadingProgres", &LoadingLevel::LoadingProgres)
            .field("progerssText", &LoadingLevel::progerssText)
            .field("textLoading", &LoadingLevel::textLoading)
            .op("EvenStartGame", &LoadingLevel::EvenStartGame);
    });
    reflect<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("LevelName", &LoadLevel::LevelName)
            .field("LoadingImage", &LoadLevel::LoadingImage)
            .field("Text_Glava", &LoadLevel::Text_Glava)
            .field("Sound_Main", &LoadLevel::Sound_Main)
            .op("Loading", &LoadLevel::Loading);
    });
    reflect<LoadingSace>("LoadingSace", [](TypeBuilder<LoadingSace>& t) {
        t.field("Levelbuffer", &LoadingSace::Levelbuffer);
    });
    return true;
}();
// LevelNumber outlasts scene changes, so it needs this registered reset to return to 0.
const bool staticsRegistered = registerStaticReset("LoadingLevel", [] { LoadingLevel::resetStatics(); });
} // namespace

} // namespace gloam
