/*
 * Answers the main menu's controls by switching objects on and off, reading the save store and
 * passing requests to the engine. Continuing goes through LoadingLevel::LevelNumber: the stored
 * scene index is put there, then the loading screen is shown. The two show helpers hold the lists
 * of objects that appear and vanish together, so the handler that opens the settings panel and the
 * one that closes it treat the same set.
 */
#include "menus/main_menu_button.h"

#include "inventory/player_link.h"
#include "menus/loading_level.h"
#include "platform/app/application.h"
#include "platform/content/asset_catalogue.h"
#include "platform/content/localization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/storage/save_store.h"
#include "world/world_keys.h"

namespace gloam {

namespace {
constexpr float kClickVolume = 0.5f;

using player_link::activate;
} // namespace

void MainMenuButton::SoundClick() {
    if (AudioSource* source = _Source.get()) source->playOneShot(_ClickClip, kClickVolume);
}

// The object to show comes with the control's call, so this one handler can open different panels.
void MainMenuButton::KeyNawGame(ObjectRef Levl) {
    activate(Levl);
}

// The short list, used alone when either save panel is closed: the title, social and chapter
// objects are then left as they are.
void MainMenuButton::showMainButtons(bool shown) {
    for (const ObjectRef* o : {&buttonProdoljit, &buttonOption, &buttonExit})
        activate(*o, shown);
}

// The long list: the three main buttons and the four objects below, seven in all. An object that
// must vanish behind the settings panel belongs here.
void MainMenuButton::showMainScreen(bool shown) {
    showMainButtons(shown);
    for (const ObjectRef* o : {&NameGame, &insta, &vk, &Lavels})
        activate(*o, shown);
}

void MainMenuButton::OtmenaNawGame() {
    activate(PanelSaveDannie, false);
    showMainButtons(true);
}

// Two cases lead to the no-saved-game panel, a missing key and a value that cannot be read; both
// return before LevelNumber is touched.
void MainMenuButton::KeyProdoljit() {
    SaveStore& store = engine().saveStore();
    if (!store.has(kLastLevelKey)) {
        activate(NoSaveDannih);
        return;
    }
    // A damaged value (the store has said so) names no level to go back to: as good as no save,
    // rather than loading the menu behind a loading screen.
    const std::optional<std::int32_t> level = store.getInt(kLastLevelKey);
    if (!level) {
        activate(NoSaveDannih);
        return;
    }
    // Written before the loading screen is shown: a LoadingLevel whose Level is 0 reads this index
    // when its load starts, and would otherwise take the earlier one.
    LoadingLevel::LevelNumber = *level;
    activate(LoadingImage);
    activate(Sound_Main, false);
}

// KeyProdoljit leaves the main buttons as they were, so this brings them back only if something
// else had hidden them.
void MainMenuButton::NoSaveOk() {
    activate(NoSaveDannih, false);
    showMainButtons(true);
}

void MainMenuButton::KeyOption() {
    showMainScreen(false);
    activate(PanelOption);
}

// Uses the same list as KeyOption, so whatever that hid comes back. An object of the list that was
// already off before the settings opened is switched on too.
void MainMenuButton::KeyBackOption() {
    activate(PanelOption, false);
    showMainScreen(true);
}

void MainMenuButton::KeyExit() {
    engine().application().quit();
}

void MainMenuButton::KeyLangue(std::string lang) {
    engine().localization().setLanguage(lang);
}

void MainMenuButton::KeyVK() {
    openPage(addressVK, "addressVK");
}

void MainMenuButton::KeyInsta() {
    openPage(addressInsta, "addressInsta");
}

// The field argument is the address's registered name, used only in the warning, so that the empty
// setting can be found in the scene.
void MainMenuButton::openPage(const std::string& address, const char* field) {
    if (address.empty()) {
        logWarn(typeName(), " on ", object().name(), ": ", field, " is empty; no page to open");
        return;
    }
    engine().application().openAddress(address);
}

namespace {
// The strings are the names by which reflection knows the fields and handlers; a C++ member can be
// renamed without changing its string.
const bool registered = reflect<MainMenuButton>("MainMenuButton", [](TypeBuilder<MainMenuButton>& t) {
    t.field("buttonProdoljit", &MainMenuButton::buttonProdoljit)
        .field("NameGame", &MainMenuButton::NameGame)
        .field("buttonOption", &MainMenuButton::buttonOption)
        .field("buttonExit", &MainMenuButton::buttonExit)
        .field("PanelOption", &MainMenuButton::PanelOption)
        .field("PanelSaveDannie", &MainMenuButton::PanelSaveDannie)
        .field("NoSaveDannih", &MainMenuButton::NoSaveDannih)
        .field("insta", &MainMenuButton::insta)
        .field("vk", &MainMenuButton::vk)
        .field("Lavels", &MainMenuButton::Lavels)
        .field("LoadingImage", &MainMenuButton::LoadingImage)
        .field("Sound_Main", &MainMenuButton::Sound_Main)
        .field("_Source", &MainMenuButton::_Source)
        .field("_ClickClip", &MainMenuButton::_ClickClip)
        .field("addressVK", &MainMenuButton::addressVK)
        .field("addressInsta", &MainMenuButton::addressInsta)
        .op("SoundClick", &MainMenuButton::SoundClick)
        .op("KeyNawGame", &MainMenuButton::KeyNawGame)
        .op("OtmenaNawGame", &MainMenuButton::OtmenaNawGame)
        .op("KeyProdoljit", &MainMenuButton::KeyProdoljit)
        .op("NoSaveOk", &MainMenuButton::NoSaveOk)
        .op("KeyOption", &MainMenuButton::KeyOption)
        .op("KeyBackOption", &MainMenuButton::KeyBackOption)
        .op("KeyExit", &MainMenuButton::KeyExit)
        .op("KeyLangue", &MainMenuButton::KeyLangue)
        .op("KeyVK", &MainMenuButton::KeyVK)
        .op("KeyInsta", &MainMenuButton::KeyInsta);
});
} // namespace

} // namespace gloam
